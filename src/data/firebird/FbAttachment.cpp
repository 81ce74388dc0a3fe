/*
 * Opens one database attachment through the client library's dispatcher, then starts transactions
 * and prepares statements on it. Each call has its own FbStatus, so a failing call throws a
 * Firebird exception. That exception is caught where the call is made and turned into a
 * DatabaseError through FbClient::raise.
 */
#include "data/firebird/FbAttachment.h"

#include "data/ConnectionSettings.h"
#include "data/Win1252.h"
#include "data/firebird/FbClient.h"
#include "data/firebird/FbStatement.h"
#include "data/firebird/FbTransaction.h"

#include <firebird/Interface.h>

namespace {
constexpr unsigned kSqlDialect = 3;
}

FbAttachment::FbAttachment(std::shared_ptr<FbClient> client, const ConnectionSettings &settings)
    : m_client(std::move(client)), m_attachment(nullptr)
{
    FbStatus status(*m_client);
    Firebird::IXpbBuilder *dpb = nullptr;
    Firebird::IProvider *provider = nullptr;
    try {
        dpb = m_client->util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        // The database parameter block carries the user name, password and connection character
        // set, each as UTF-8 bytes.
        dpb->insertString(&status, isc_dpb_user_name, settings.userName.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, settings.password.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, settings.characterSet.toUtf8().constData());
        provider = m_client->master()->getDispatcher();
        // The database path is passed in the local 8-bit encoding, unlike the parameter values,
        // which are UTF-8.
        m_attachment = provider->attachDatabase(&status, settings.database.toLocal8Bit().constData(),
                                                dpb->getBufferLength(&status), dpb->getBuffer(&status));
        provider->release();
        dpb->dispose();
    } catch (const Firebird::FbException &e) {
        if (provider)
            provider->release();
        if (dpb)
            dpb->dispose();
        // No attachment exists yet, so the status text is decoded in the system's encoding rather
        // than the attachment's.
        m_client->raise(e, FbClient::StatusText::BeforeAttaching);
    }
}

FbAttachment::~FbAttachment()
{
    FbStatus status(*m_client);
    try {
        m_attachment->detach(&status);
    } catch (const Firebird::FbException &) {
        // When detach fails, the interface is released instead, so its reference is still dropped.
        m_attachment->release();
    }
}

std::unique_ptr<FbTransaction> FbAttachment::startTransaction(Access access)
{
    // Read committed with record versions reads the last committed version of a row. Nowait makes
    // a lock conflict fail at once. The last byte chooses read-only or read-write.
    const unsigned char tpb[] = {
        isc_tpb_version3,
        isc_tpb_read_committed,
        isc_tpb_rec_version,
        isc_tpb_nowait,
        static_cast<unsigned char>(access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write),
    };
    FbStatus status(*m_client);
    try {
        return std::make_unique<FbTransaction>(
            m_client, m_attachment->startTransaction(&status, sizeof tpb, tpb));
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}

std::unique_ptr<FbStatement> FbAttachment::prepare(FbTransaction &transaction, const QString &sql)
{
    // Statement text is pure ASCII here: values always travel as parameters.
    const QByteArray text = Win1252::encode(sql, QStringLiteral("comando SQL"));
    FbStatus status(*m_client);
    try {
        // Prepared in dialect 3, with the output metadata fetched during prepare.
        return std::make_unique<FbStatement>(
            m_client, m_attachment->prepare(&status, transaction.get(), unsigned(text.size()),
                                            text.constData(), kSqlDialect,
                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}
