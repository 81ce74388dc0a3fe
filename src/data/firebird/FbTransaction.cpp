/*
 * Ends a server transaction once, with a null m_transaction marking it as ended. commit() clears
 * it only after the server accepts. rollback() clears it first, so a rollback that fails is not
 * tried again by the destructor, which rolls back whatever is still open.
 */
#include "data/firebird/FbTransaction.h"

#include "data/firebird/FbClient.h"

#include <firebird/Interface.h>

FbTransaction::FbTransaction(std::shared_ptr<FbClient> client, Firebird::ITransaction *transaction)
    : m_client(std::move(client)), m_transaction(transaction)
{
}

FbTransaction::~FbTransaction()
{
    if (!m_transaction)
        return;
    try {
        rollback();
    } catch (...) {
        // The attachment is gone or broken; the server rolls the transaction back itself.
    }
}

void FbTransaction::commit()
{
    FbStatus status(*m_client);
    try {
        m_transaction->commit(&status);
        m_transaction = nullptr;
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}

void FbTransaction::rollback()
{
    Firebird::ITransaction *transaction = m_transaction;
    m_transaction = nullptr;
    FbStatus status(*m_client);
    try {
        transaction->rollback(&status);
    } catch (const Firebird::FbException &e) {
        transaction->release();
        m_client->raise(e);
    }
}
