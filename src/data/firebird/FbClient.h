#pragma once

#include <QString>
#include <memory>

namespace Firebird {
class IMaster;
class IUtil;
class IStatus;
class FbException;
class ThrowStatusWrapper;
} // namespace Firebird

// The Firebird client library, loaded at run time so that a missing library is an ordinary
// start-up failure with its own text rather than a loader error before main().
class FbClient
{
public:
    // Raises DatabaseError 314 when the library cannot be loaded.
    static std::shared_ptr<FbClient> load(const QString &libraryPath);
    ~FbClient();
    FbClient(const FbClient &) = delete;
    FbClient &operator=(const FbClient &) = delete;

    Firebird::IMaster *master() const { return m_master; }
    Firebird::IUtil *util() const { return m_util; }
    // How the texts inside a status are encoded: the attachment's character set once attached,
    // the system's own before (file names in an attachment failure).
    enum class StatusText { Attached, BeforeAttaching };
    // The server's status as the lines the user reads, joined by '\n'.
    QString format(const Firebird::FbException &error, StatusText text = StatusText::Attached) const;
    [[noreturn]] void raise(const Firebird::FbException &error, StatusText text = StatusText::Attached) const;

private:
    FbClient(void *handle, Firebird::IMaster *master);

    void *m_handle;
    Firebird::IMaster *m_master;
    Firebird::IUtil *m_util;
};

// Releases a reference-counted Firebird interface.
struct FbRelease
{
    template <typename T>
    void operator()(T *object) const
    {
        object->release();
    }
};

// A status vector that turns every failing call into a Firebird::FbException, released on scope exit.
class FbStatus
{
public:
    explicit FbStatus(const FbClient &client);
    ~FbStatus();
    FbStatus(const FbStatus &) = delete;
    FbStatus &operator=(const FbStatus &) = delete;
    Firebird::ThrowStatusWrapper *operator&() { return m_wrapper.get(); }

private:
    std::unique_ptr<Firebird::ThrowStatusWrapper> m_wrapper;
};
