#include "data/Connection.h"

#include "data/DatabaseError.h"
#include "data/ResultCursor.h"
#include "data/firebird/FbAttachment.h"
#include "data/firebird/FbClient.h"
#include "data/firebird/FbResultSet.h"
#include "data/firebird/FbStatement.h"
#include "data/firebird/FbTransaction.h"

#include <algorithm>
#include <list>

// Marks a stretch of database work, so that a run of calls shows one unbroken wait pointer.
class BusyScope
{
public:
    explicit BusyScope(Connection &connection) : m_connection(connection)
    {
        if (m_connection.m_busyDepth++ == 0)
            Q_EMIT m_connection.busyStarted();
    }
    ~BusyScope()
    {
        if (--m_connection.m_busyDepth == 0)
            Q_EMIT m_connection.busyEnded();
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    Connection &m_connection;
};

struct Connection::Private
{
    // Enough for the program's fixed queries and procedure calls and the recent generated
    // writes; every post of a different set of columns is a statement of its own, and they
    // would otherwise pile up on the server for the whole session.
    static constexpr int kCachedStatements = 32;

    std::shared_ptr<FbClient> client;
    std::unique_ptr<FbAttachment> attachment;
    // Prepared once and reused by later calls in their own transactions, the latest used first.
    std::list<std::pair<QString, std::shared_ptr<FbStatement>>> statements;

    std::shared_ptr<FbStatement> prepared(FbTransaction &transaction, const QString &sql)
    {
        const auto found = std::find_if(statements.begin(), statements.end(),
                                        [&](const auto &entry) { return entry.first == sql; });
        if (found != statements.end()) {
            statements.splice(statements.begin(), statements, found);
            return found->second;
        }
        std::shared_ptr<FbStatement> statement = attachment->prepare(transaction, sql);
        statements.emplace_front(sql, statement);
        // A statement dropped here while a cursor still reads through it lives on with the cursor.
        if (statements.size() > size_t(kCachedStatements))
            statements.pop_back();
        return statement;
    }

    // A statement has one cursor at a time: while an earlier cursor of the same query still has
    // rows to read (a list re-read before its end), the new one gets a statement of its own.
    std::shared_ptr<FbStatement> preparedForCursor(FbTransaction &transaction, const QString &sql)
    {
        std::shared_ptr<FbStatement> statement = prepared(transaction, sql);
        if (statement.use_count() > 2) // the cache, this copy, and an open cursor
            statement = attachment->prepare(transaction, sql);
        return statement;
    }
};

namespace {

class FirebirdCursor : public ResultCursor
{
public:
    FirebirdCursor(Connection &connection, std::unique_ptr<FbResultSet> rows,
                   std::shared_ptr<FbStatement> statement)
        : m_connection(connection), m_rows(std::move(rows)), m_statement(std::move(statement))
    {
    }
    ~FirebirdCursor() override { m_rows.reset(); }

    std::optional<QList<QVariant>> fetch() override
    {
        BusyScope busy(m_connection);
        return m_rows->fetch();
    }

private:
    Connection &m_connection;
    std::unique_ptr<FbResultSet> m_rows;
    std::shared_ptr<FbStatement> m_statement; // the cursor belongs to it
};

} // namespace

Connection::Connection(ConnectionSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), d(std::make_unique<Private>())
{
}

Connection::~Connection()
{
    close();
}

void Connection::open()
{
    if (isOpen())
        return;
    BusyScope busy(*this);
    if (!d->client)
        d->client = FbClient::load(m_settings.clientLibrary);
    d->attachment = std::make_unique<FbAttachment>(d->client, m_settings);
}

void Connection::close()
{
    d->statements.clear();
    d->attachment.reset();
}

bool Connection::isOpen() const
{
    return d->attachment != nullptr;
}

qint64 Connection::execute(const QString &sql, const QList<FieldDef> &paramTypes,
                           const QList<QVariant> &params, const AffectedCheck &check)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("[FireDAC][Comp][Clnt]-507. Connection is not active"), 507);
    BusyScope busy(*this);
    auto transaction = d->attachment->startTransaction(FbAttachment::Access::ReadWrite);
    const auto statement = d->prepared(*transaction, sql);
    const qint64 affected = statement->execute(*transaction, paramTypes, params);
    if (check)
        check(affected); // a refusal leaves with the transaction, which rolls back
    transaction->commit();
    return affected;
}

std::unique_ptr<ResultCursor> Connection::openCursor(const QString &sql, const QList<FieldDef> &paramTypes,
                                                     const QList<QVariant> &params,
                                                     const QList<FieldDef> &columns)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("[FireDAC][Comp][Clnt]-507. Connection is not active"), 507);
    BusyScope busy(*this);
    auto transaction = d->attachment->startTransaction(FbAttachment::Access::ReadOnly);
    auto statement = d->preparedForCursor(*transaction, sql);
    auto rows = statement->openCursor(std::move(transaction), paramTypes, params, columns);
    return std::make_unique<FirebirdCursor>(*this, std::move(rows), std::move(statement));
}
