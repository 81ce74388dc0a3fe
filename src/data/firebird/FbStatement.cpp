/*
 * Runs a prepared statement with parameters. execute() and openCursor() both read the statement's
 * input metadata, build an input message from the parameter kinds and values, and pass its buffer
 * to the server. openCursor() also builds an output message for the rows and hands it, with the
 * cursor and the transaction, to a new FbResultSet. Metadata is held in a unique_ptr with
 * FbRelease only for the length of the call.
 */
#include "data/firebird/FbStatement.h"

#include "data/firebird/FbClient.h"
#include "data/firebird/FbMessage.h"
#include "data/firebird/FbResultSet.h"
#include "data/firebird/FbTransaction.h"

#include <firebird/Interface.h>

FbStatement::FbStatement(std::shared_ptr<FbClient> client, Firebird::IStatement *statement)
    : m_client(std::move(client)), m_statement(statement)
{
}

FbStatement::~FbStatement()
{
    FbStatus status(*m_client);
    try {
        // When free() succeeds it also releases the interface, so release() is called only when
        // freeing fails.
        m_statement->free(&status);
    } catch (const Firebird::FbException &) {
        m_statement->release();
    }
}

qint64 FbStatement::execute(FbTransaction &transaction, const QList<FieldDef> &paramTypes,
                            const QList<QVariant> &params)
{
    FbStatus status(*m_client);
    try {
        const std::unique_ptr<Firebird::IMessageMetadata, FbRelease> inputMetadata(
            m_statement->getInputMetadata(&status));
        FbMessage input = FbMessage::input(*m_client, inputMetadata.get(), paramTypes, params);
        // No output metadata or buffer is given, since this path reads no row.
        m_statement->execute(&status, transaction.get(), input.metadata(), input.data(), nullptr, nullptr);
        return qint64(m_statement->getAffectedRecords(&status));
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}

std::unique_ptr<FbResultSet> FbStatement::openCursor(std::unique_ptr<FbTransaction> transaction,
                                                     const QList<FieldDef> &paramTypes,
                                                     const QList<QVariant> &params,
                                                     const QList<FieldDef> &columns)
{
    FbStatus status(*m_client);
    try {
        const std::unique_ptr<Firebird::IMessageMetadata, FbRelease> inputMetadata(
            m_statement->getInputMetadata(&status));
        FbMessage input = FbMessage::input(*m_client, inputMetadata.get(), paramTypes, params);
        const std::unique_ptr<Firebird::IMessageMetadata, FbRelease> outputMetadata(
            m_statement->getOutputMetadata(&status));
        FbMessage output = FbMessage::output(*m_client, outputMetadata.get());
        Firebird::IResultSet *cursor = m_statement->openCursor(
            &status, transaction->get(), input.metadata(), input.data(), output.metadata(), 0);
        // If anything above throws, the transaction is still owned by the parameter and is
        // destroyed with it, which rolls it back. From here on the result set commits it after the
        // last row.
        return std::make_unique<FbResultSet>(m_client, std::move(transaction), cursor,
                                             std::move(output), columns);
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}
