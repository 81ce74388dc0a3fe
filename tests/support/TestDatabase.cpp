/*
 * Gives a test its own Firebird database: isql-fb creates and drops it and runs scripts, while the
 * program's Connection class reads from it. The constructor removes any leftover file, creates the
 * database and runs the project schema in one isql session, then opens the observer attachment.
 * runScript() starts a new isql session on each call, and rows() and count() go through the
 * observer. The destructor closes the observer before it drops the database.
 */
#include "support/TestDatabase.h"

#include "data/Connection.h"
#include "data/FieldDef.h"
#include "data/ResultCursor.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// -b makes isql stop at the first error and -ch UTF8 sets the session character set; stdin is
// closed so isql sees the end of its input, and any failed exit is fatal.
QString runIsql(const QString &input)
{
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
                                           QStringLiteral("UTF8")});
    if (!isql.waitForStarted())
        qFatal("isql-fb could not be started: is firebird3.0-utils installed?");
    isql.write(input.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(120000);
    const QString output = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        qFatal("isql-fb failed: %s", qPrintable(output));
    return output;
}

// The leading space lets this follow a quoted path directly.
QString credentials()
{
    const ConnectionSettings fixed = ConnectionSettings::fixed();
    return QStringLiteral(" USER '%1' PASSWORD '%2'").arg(fixed.userName, fixed.password);
}

} // namespace

// m_path is declared before m_target, which is built from it; name "orders" and pid 4242 give
// /tmp/quelpo-test-orders-4242.fdb and localhost/3050:/tmp/quelpo-test-orders-4242.fdb.
TestDatabase::TestDatabase(const QString &name, int port)
    : m_path(QStringLiteral("/tmp/quelpo-test-%1-%2.fdb").arg(name).arg(QCoreApplication::applicationPid())),
      m_target(QStringLiteral("localhost/%1:%2").arg(port).arg(m_path))
{
    // A file left from an earlier run would make CREATE DATABASE fail.
    QFile::remove(m_path);
    QFile schema(QStringLiteral(QUELPO_SOURCE_DIR "/db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(schema.fileName()));
    // The schema is appended to the same input, so it runs while attached to the new database.
    runIsql(QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE '%1'%2 PAGE_SIZE 8192 "
                           "DEFAULT CHARACTER SET WIN1252;\n")
                .arg(m_target, credentials())
            + QString::fromUtf8(schema.readAll()));
    reattach();
}

TestDatabase::~TestDatabase()
{
    // The observer's attachment must be gone before the database is dropped.
    m_observer.reset();
    runIsql(QStringLiteral("CONNECT '%1'%2;\nDROP DATABASE;\n").arg(m_target, credentials()));
}

ConnectionSettings TestDatabase::settings() const
{
    ConnectionSettings settings = ConnectionSettings::fixed();
    settings.database = m_target;
    return settings;
}

void TestDatabase::reattach()
{
    // The new attachment replaces the old one, which is destroyed on assignment.
    m_observer = std::make_unique<Connection>(settings());
    m_observer->open();
}

void TestDatabase::runScript(const QString &script)
{
    runIsql(QStringLiteral("CONNECT '%1'%2;\n").arg(m_target, credentials()) + script
            + QStringLiteral("\nCOMMIT;\n"));
}

QList<QList<QVariant>> TestDatabase::rows(const QString &sql, const QList<FieldDef> &columns)
{
    auto cursor = m_observer->openCursor(sql, {}, {}, columns);
    QList<QList<QVariant>> result;
    while (auto row = cursor->fetch())
        result.append(*row);
    return result;
}

int TestDatabase::count(const QString &whereSql)
{
    // whereSql names the table and any condition: "T where X = 1" runs "select count(*) as N from
    // T where X = 1".
    const auto result = rows(QStringLiteral("select count(*) as N from ") + whereSql,
                             {FieldDef::integer(QStringLiteral("N"))});
    // An empty result gives an empty QVariant, so the count is 0.
    return result.value(0).value(0).toInt();
}
