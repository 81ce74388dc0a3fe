/*
 * Maps text to and from single WIN1252 bytes. Characters below 0x80 and from 0xA0 to 0xFF stand
 * for themselves, and bytes 0x80 to 0x9F go through a 32-entry table. Encoding throws on the first
 * character that has no byte; decoding never fails.
 */
#include "data/Win1252.h"

#include "data/DatabaseError.h"

#include <QList>

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int byteFor(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    // This is a linear search, and zero entries are skipped so that no character maps to an
    // undefined byte.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QByteArray Win1252::encode(const QString &text, const QString &what)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Works on code points, so a character outside the basic plane is reported whole rather than
    // as two halves.
    for (const char32_t c : text.toUcs4()) {
        const int b = byteFor(c);
        if (b < 0) {
            throw DatabaseError(
                QStringLiteral("O texto do %1 tem o caractere \"%2\" (U+%3), que o banco de dados "
                               "não guarda (conjunto de caracteres WIN1252). Nada foi gravado.")
                    .arg(what, QString::fromUcs4(&c, 1),
                         QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        }
        bytes.append(char(b));
    }
    return bytes;
}

QString Win1252::decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = uchar(ch);
        // An undefined byte in 0x80..0x9F comes back as the character with the same number, so
        // decoding accepts every byte.
        if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0)
            text.append(QChar(kHighControls[b - 0x80]));
        else
            text.append(QChar(b));
    }
    return text;
}
