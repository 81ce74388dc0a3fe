/*
 * Builds the failure texts that the user sees. innermostMessage walks nested exceptions, and
 * errorBoxText adds the full-stop rule to the result. exceptionTypeName and applicationErrorText
 * compose the start-up failure report.
 */
#include "shell/FailureText.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

QString withFullStop(const QString &text)
{
    constexpr char16_t fullStop = u'.';
    // The comparison is on UTF-16 code units, so every non-ASCII last character also gets a stop.
    if (!text.isEmpty() && text.back().unicode() > fullStop)
        return text + QLatin1Char('.');
    return text;
}

QString innermostMessage(const std::exception &failure)
{
    try {
        // Throws only when the failure also derives from std::nested_exception and holds an inner
        // one; otherwise this level's own message is used.
        std::rethrow_if_nested(failure);
    } catch (const std::exception &inner) {
        const QString deeper = innermostMessage(inner);
        // An empty inner message falls back to the message of this level.
        if (!deeper.isEmpty())
            return deeper;
    } catch (...) {
        // An inner failure that is no std::exception carries no message to show.
    }
    return QString::fromUtf8(failure.what());
}

QString errorBoxText(const std::exception &failure)
{
    return withFullStop(innermostMessage(failure));
}

QString exceptionTypeName(const std::exception &failure)
{
    const char *mangled = typeid(failure).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

QString applicationErrorText(const QString &typeName, const QString &module, const void *address,
                             const QString &message)
{
    // Padded to two hexadecimal digits per pointer byte, so 16 on a 64-bit build, then
    // upper-cased.
    const QString hexAddress =
        QStringLiteral("%1")
            .arg(quintptr(address), int(sizeof(void *) * 2), 16, QLatin1Char('0'))
            .toUpper();
    const QString period = message.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    return QStringLiteral("Exception ") + typeName + QStringLiteral(" in module ") + module
        + QStringLiteral(" at ") + hexAddress + QStringLiteral(".\r\n") + message + period
        + QStringLiteral("\r\n");
}
