/*
 * Turns typed text into a signed 32-bit integer. parseInteger skips leading spaces, reads a sign
 * and an optional hexadecimal prefix, then builds either a 32-bit pattern or a decimal magnitude,
 * and returns nothing at the first stray character. readInteger and readFieldInteger wrap it and
 * raise ConversionError where it returns nothing; readFieldInteger first treats empty text as a
 * cleared field.
 */
#include "regional/IntegerText.h"

#include "regional/ConversionError.h"

#include <limits>

namespace regional {

namespace {

// Gives 0 to 15 for a hexadecimal digit in either case and -1 otherwise, so the caller needs only
// one negative check to reject non-digits.
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isX(QChar c)
{
    return c == u'x' || c == u'X';
}

} // namespace

std::optional<qint32> parseInteger(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only the space character is skipped; a leading tab is a stray character and fails the parse.
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    // "$", "x" and "X" are one-character prefixes, while "0x" needs a second character, so a bare
    // "0" falls through and is read as decimal zero.
    if (i < n && (text[i] == u'$' || isX(text[i]))) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == u'0' && isX(text[i + 1])) {
        hex = true;
        i += 2;
    }
    // Also catches empty text, a lone sign, and a prefix with nothing after it, such as "-$".
    if (i == n)
        return std::nullopt; // no digits at all

    if (hex) {
        quint32 bits = 0;
        for (; i < n; ++i) {
            const int digit = hexDigitValue(text[i]);
            // A ninth significant digit would push bits out of the 32-bit pattern.
            if (digit < 0 || bits > 0x0FFFFFFFu)
                return std::nullopt;
            // Each digit shifts in four bits: "$1F" gives 1 << 4 | 15 = 31.
            bits = bits << 4 | quint32(digit);
        }
        // Negation works on the pattern too: "-$80000000" stays the most negative value.
        return qint32(negative ? 0u - bits : bits);
    }

    // The magnitude may reach 2^31 only for the most negative value.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        // Checked after every digit, so the magnitude stays below 2^31 * 10 + 9 and the qint64
        // cannot overflow.
        if (magnitude > limit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // Only a positive 2^31 can reach this: "-2147483648" passes, while "2147483648" is refused.
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

qint32 readInteger(QStringView text)
{
    const auto value = parseInteger(text);
    if (!value)
        throw ConversionError::invalidInteger(text);
    return *value;
}

std::optional<qint32> readFieldInteger(QStringView text, const QString &fieldName)
{
    // Only truly empty text clears the field; text of spaces alone goes on to parseInteger and
    // raises.
    if (text.isEmpty())
        return std::nullopt;
    const auto value = parseInteger(text);
    if (!value)
        throw ConversionError::invalidIntegerForField(text, fieldName);
    return value;
}

} // namespace regional
