#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What every fuzz target shares: the input as typed text, and a GUI application for the targets
// that measure or paint text (fonts need one).
namespace fuzzinput {

// The input as UTF-8 text; a byte sequence that is no UTF-8 reads as replacement characters,
// as it would when pasted.
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// An input whose first byte chooses among a target's ways of reading the text that follows.
struct Choice
{
    unsigned selector = 0;
    QString text;
};

inline Choice choice(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    return {data[0], text(data + 1, size - 1)};
}

// The input's bytes as they are.
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Starts the offscreen GUI application once; it lives until the fuzzer exits.
inline void startGuiApplication(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication application(*argc, *argv);
}

} // namespace fuzzinput
