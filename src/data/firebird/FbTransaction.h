/*
 * Owns one server transaction interface together with the client it reports errors through; the
 * destructor rolls back anything not committed or rolled back.
 */
#pragma once

#include <memory>

namespace Firebird {
class ITransaction;
}
class FbClient;

// A transaction that rolls back unless committed.
class FbTransaction
{
public:
    FbTransaction(std::shared_ptr<FbClient> client, Firebird::ITransaction *transaction);
    ~FbTransaction();
    FbTransaction(const FbTransaction &) = delete;
    FbTransaction &operator=(const FbTransaction &) = delete;

    Firebird::ITransaction *get() const { return m_transaction; }
    void commit();
    void rollback();

private:
    std::shared_ptr<FbClient> m_client;
    Firebird::ITransaction *m_transaction;
};
