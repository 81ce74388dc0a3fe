/*
 * Loads the client library with dlopen, takes its master interface, and keeps the util interface.
 * It also turns Firebird exceptions into DatabaseError carrying the formatted status text.
 * FbStatus wraps a status obtained from the master interface so that failing calls throw, and
 * disposes of it when it leaves scope.
 */
#include "data/firebird/FbClient.h"

#include "data/DatabaseError.h"
#include "data/Win1252.h"

#include <firebird/Interface.h>

#include <dlfcn.h>

namespace {

using MasterEntry = Firebird::IMaster *(*)();

[[noreturn]] void cannotLoad(const QString &path, const QString &reason)
{
    // Names the process's own bitness, taken from its pointer size, which the library must match.
    const QString bitness = sizeof(void *) == 8 ? QStringLiteral("x64") : QStringLiteral("x86");
    throw DatabaseError::ownError(
        DatabaseError::Layer::Phys, 314,
        QStringLiteral("Cannot load vendor library [%1]. %2\nHint: check it is in the PATH or "
                       "application EXE directories, and has %3 bitness.")
            .arg(path, reason, bitness));
}

} // namespace

std::shared_ptr<FbClient> FbClient::load(const QString &libraryPath)
{
    // RTLD_NOW resolves every symbol at load time, so a library with missing symbols fails here
    // rather than on a later call. RTLD_LOCAL keeps its symbols out of the global namespace.
    void *handle = dlopen(libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        cannotLoad(libraryPath, QString::fromLocal8Bit(dlerror()));
    auto entry = reinterpret_cast<MasterEntry>(dlsym(handle, "fb_get_master_interface"));
    if (!entry) {
        // dlerror is read before dlclose, which could replace its message.
        const QString reason = QString::fromLocal8Bit(dlerror());
        dlclose(handle);
        cannotLoad(libraryPath, reason);
    }
    return std::shared_ptr<FbClient>(new FbClient(handle, entry()));
}

FbClient::FbClient(void *handle, Firebird::IMaster *master)
    : m_handle(handle), m_master(master), m_util(master->getUtilInterface())
{
}

FbClient::~FbClient()
{
    // The library stays mapped: its own threads and atexit handlers may still run from it.
    Q_UNUSED(m_handle);
}

QString FbClient::format(const Firebird::FbException &error, StatusText text) const
{
    char buffer[4096];
    m_util->formatStatus(buffer, sizeof buffer, error.getStatus());
    // Values quoted in a refusal (a duplicate key, say) come in the attachment's code page.
    const QString formatted = text == StatusText::Attached ? Win1252::decode(QByteArray(buffer))
                                                           : QString::fromLocal8Bit(buffer);
    // Trimming drops leading and trailing whitespace, such as a final line break.
    return formatted.trimmed();
}

void FbClient::raise(const Firebird::FbException &error, StatusText text) const
{
    throw DatabaseError::serverRefusal(format(error, text));
}

FbStatus::FbStatus(const FbClient &client)
    : m_wrapper(std::make_unique<Firebird::ThrowStatusWrapper>(client.master()->getStatus()))
{
}

FbStatus::~FbStatus()
{
    m_wrapper->dispose();
}
