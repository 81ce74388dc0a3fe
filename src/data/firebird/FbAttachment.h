#pragma once

#include <QString>
#include <memory>

namespace Firebird {
class IAttachment;
}
class FbClient;
class FbStatement;
class FbTransaction;
struct ConnectionSettings;

// One attachment to a database through the server.
class FbAttachment
{
public:
    // Raises DatabaseError with the server's refusal when the attachment fails.
    FbAttachment(std::shared_ptr<FbClient> client, const ConnectionSettings &settings);
    ~FbAttachment();
    FbAttachment(const FbAttachment &) = delete;
    FbAttachment &operator=(const FbAttachment &) = delete;

    enum class Access { ReadOnly, ReadWrite };
    // Read committed, record version, no wait: a row locked elsewhere is refused at once.
    std::unique_ptr<FbTransaction> startTransaction(Access access);
    std::unique_ptr<FbStatement> prepare(FbTransaction &transaction, const QString &sql);

private:
    std::shared_ptr<FbClient> m_client;
    Firebird::IAttachment *m_attachment;
};
