#include "regional/FloatText.h"

#include "regional/ConversionError.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace regional {

namespace {

// A number as written: its significant digits and the power of ten of the last one, so that
// the value is (negative ? -1 : 1) * digits * 10^exponent.
struct WrittenNumber
{
    bool negative = false;
    std::string digits; // without leading zeros; empty for zero
    qint64 exponent = 0;
};

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// An exponent of this size already puts any text far beyond every range we read into; capping
// it keeps the arithmetic on the written exponent from overflowing.
constexpr qint64 kExponentCap = 100000000;

std::optional<WrittenNumber> scanNumber(QStringView text, QStringView decimalSeparator)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    WrittenNumber number;
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        number.negative = text[i] == u'-';
        ++i;
    }

    qsizetype digitCount = 0;
    qint64 fractionDigits = 0;
    auto takeDigits = [&](bool fraction) {
        for (; i < n && isDigit(text[i]); ++i) {
            ++digitCount;
            if (fraction)
                ++fractionDigits;
            if (number.digits.empty() && text[i] == u'0')
                continue;
            number.digits.push_back(char(text[i].unicode()));
        }
    };
    takeDigits(false);
    if (!decimalSeparator.isEmpty() && text.sliced(i).startsWith(decimalSeparator)) {
        i += decimalSeparator.size();
        takeDigits(true);
    }
    if (digitCount == 0)
        return std::nullopt;

    qint64 written = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i == n || !isDigit(text[i]))
            return std::nullopt;
        for (; i < n && isDigit(text[i]); ++i)
            written = std::min(written * 10 + (text[i].unicode() - u'0'), kExponentCap);
        if (negativeExponent)
            written = -written;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;

    number.exponent = written - fractionDigits;
    return number;
}

std::optional<long double> toExtended(const WrittenNumber &number)
{
    if (number.digits.empty())
        return number.negative ? -0.0L : 0.0L;
    std::string text = number.digits;
    text.push_back('e');
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number.exponent).ptr;
    text.append(buffer, end);

    long double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // The power of ten of the first digit tells an overflow from an underflow.
        const qint64 magnitude = number.exponent + qint64(number.digits.size()) - 1;
        if (magnitude > 0)
            return std::nullopt;
        value = 0;
    } else if (result.ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return number.negative ? -value : value;
}

std::optional<Decimal> toDecimal(const WrittenNumber &number, int precision, int scale)
{
    // Digits of the value counted in units of 10^-scale: drop those below a unit (rounding on
    // the first one dropped) or append zeros.
    if (number.digits.empty())
        return Decimal(0, scale);
    const qint64 shift = number.exponent + scale;
    const qint64 count = qint64(number.digits.size());
    const qint64 kept = std::max<qint64>(0, count + shift);
    if (kept > precision)
        return std::nullopt;
    qint64 units = 0;
    for (qint64 k = 0; k < kept; ++k)
        units = units * 10 + (k < count ? number.digits[size_t(k)] - '0' : 0);
    if (shift < 0 && count + shift >= 0 && number.digits[size_t(kept)] >= '5')
        ++units;
    qint64 limit = 1;
    for (int k = 0; k < precision; ++k)
        limit *= 10;
    if (units >= limit)
        return std::nullopt;
    return Decimal(number.negative ? -units : units, scale);
}

} // namespace

std::optional<long double> parseFloat(QStringView text, QStringView decimalSeparator)
{
    const auto number = scanNumber(text, decimalSeparator);
    if (!number)
        return std::nullopt;
    return toExtended(*number);
}

long double readFloat(QStringView text, QStringView decimalSeparator)
{
    const auto value = parseFloat(text, decimalSeparator);
    if (!value)
        throw ConversionError::invalidFloat(text);
    return *value;
}

std::optional<Decimal> readFieldDecimal(QStringView text, QStringView decimalSeparator,
                                        int precision, int scale, const QString &fieldName)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto number = scanNumber(text, decimalSeparator);
    const auto value = number ? toDecimal(*number, precision, scale) : std::nullopt;
    if (!value)
        throw ConversionError::invalidFloatForField(text, fieldName);
    return value;
}

} // namespace regional
