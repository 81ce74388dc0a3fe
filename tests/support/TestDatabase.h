#pragma once

#include "data/ConnectionSettings.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class Connection;
struct FieldDef;

// A fresh booklet database on the running server for one test program, dropped when it goes.
// Its own second attachment lets a test look at what is stored independently of the program's.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &name);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // The program's fixed settings, pointed at this database.
    ConnectionSettings settings() const;
    QString path() const { return m_path; }

    // Runs statements through isql-fb (";"-terminated, UTF-8 text), committed.
    void runScript(const QString &script);
    // Rows of a query read through a second attachment, typed by `columns`.
    QList<QList<QVariant>> rows(const QString &sql, const QList<FieldDef> &columns);
    // The number of rows a query returns ("select count(*) ..." shortcut).
    int count(const QString &whereSql);

private:
    QString m_path;
    std::unique_ptr<Connection> m_observer;
};
