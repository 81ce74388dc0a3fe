#pragma once

#include "data/ConnectionSettings.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class Connection;
struct FieldDef;

// A fresh booklet database for one test program on the shared server (or on a test's own server
// at another loopback port), dropped when it goes. Its own second attachment lets a test look at
// what is stored independently of the program's.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &name, int port = 3050);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // The program's fixed settings, pointed at this database.
    ConnectionSettings settings() const;
    QString path() const { return m_path; }

    // Attaches the observer again, after its server has gone and come back.
    void reattach();

    // Runs statements through isql-fb (";"-terminated, UTF-8 text), committed.
    void runScript(const QString &script);
    // Rows of a query read through a second attachment, typed by `columns`.
    QList<QList<QVariant>> rows(const QString &sql, const QList<FieldDef> &columns);
    // The number of rows a query returns ("select count(*) ..." shortcut).
    int count(const QString &whereSql);

private:
    QString m_path;
    QString m_target; // host/port:path
    std::unique_ptr<Connection> m_observer;
};
