#pragma once

#include "data/ConnectionSettings.h"
#include "data/FieldDef.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

class ResultCursor;

// The program's one attachment to the booklet database.
//
// Every write runs in a short read-committed, no-wait transaction of its own that is committed
// the moment it succeeds and rolled back when it fails, so a write is durable as soon as it
// returns, even while a query still has rows to read, and a failure never takes earlier work with
// it. Queries read in read-only read-committed transactions that end when their rows are read.
// Values and parameters are typed by FieldDefs; text travels in WIN1252.
class Connection : public QObject
{
    Q_OBJECT

public:
    explicit Connection(ConnectionSettings settings, QObject *parent = nullptr);
    ~Connection() override;

    // Loads the client library and attaches. Raises DatabaseError (314 for a missing library,
    // the server's refusal otherwise).
    void open();
    void close();
    bool isOpen() const;
    const ConnectionSettings &settings() const { return m_settings; }

    // Runs one statement and commits it; `check` sees the affected row count before the commit
    // and may raise to have the statement rolled back instead.
    using AffectedCheck = std::function<void(qint64 affected)>;
    qint64 execute(const QString &sql, const QList<FieldDef> &paramTypes,
                   const QList<QVariant> &params, const AffectedCheck &check = {});

    // Runs a query; its rows are read through the returned cursor, typed by `columns`.
    std::unique_ptr<ResultCursor> openCursor(const QString &sql, const QList<FieldDef> &paramTypes,
                                             const QList<QVariant> &params,
                                             const QList<FieldDef> &columns);

Q_SIGNALS:
    // Database work started and ended; the shell shows the wait pointer in between.
    void busyStarted();
    void busyEnded();

private:
    friend class BusyScope;
    struct Private;
    ConnectionSettings m_settings;
    int m_busyDepth = 0;
    std::unique_ptr<Private> d;
};
