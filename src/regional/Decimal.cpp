#include "regional/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Indexed by the difference between two scales in rescaled, so that difference must lie between 0
// and 10.
constexpr qint64 kPowersOfTen[] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL,
                                   10000000LL, 100000000LL, 1000000000LL, 10000000000LL};

// Computes acc * factor + add in place; returns false as soon as either step overflows.
bool multiplyAdd(qint64 &acc, qint64 factor, qint64 add)
{
    return !__builtin_mul_overflow(acc, factor, &acc) && !__builtin_add_overflow(acc, add, &acc);
}

// Reads an unsigned digit string with an optional '.', rounding the fraction to `scale` digits
// with halves away from zero. Nothing on overflow or bad characters.
std::optional<qint64> readScaled(std::string_view digits, int scale, bool allowRounding)
{
    qint64 units = 0;
    // Stays -1 until a '.' is seen, then counts the fraction digits kept within the scale.
    int decimals = -1;
    bool any = false;
    // The first digit past the scale, the only one that decides rounding.
    int roundDigit = -1;
    for (char c : digits) {
        if (c == '.') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any = true;
        if (decimals >= scale) {
            // Without rounding, only zeros may follow past the scale: "1.250" reads at scale 2,
            // but "1.255" gives nothing.
            if (!allowRounding && c != '0')
                return std::nullopt;
            if (roundDigit < 0)
                roundDigit = c - '0';
            continue;
        }
        if (!multiplyAdd(units, 10, c - '0'))
            return std::nullopt;
        if (decimals >= 0)
            ++decimals;
    }
    if (!any)
        return std::nullopt;
    // Pads missing decimals: "12.5" at scale 2 gives 125, then 1250.
    for (int d = std::max(decimals, 0); d < scale; ++d)
        if (!multiplyAdd(units, 10, 0))
            return std::nullopt;
    // Example: "0.285" at scale 2 keeps 28 with round digit 5, giving 29.
    if (roundDigit >= 5 && !multiplyAdd(units, 1, 1))
        return std::nullopt;
    return units;
}

} // namespace

std::optional<Decimal> Decimal::fromPlainString(QStringView text, int scale)
{
    std::string s = text.toString().toStdString();
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    const auto units = readScaled(body, scale, false);
    if (!units)
        return std::nullopt;
    return Decimal(negative ? -*units : *units, scale);
}

std::optional<Decimal> Decimal::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    // Fixed form without a precision writes the shortest digits that read back as the value. A
    // double whose fixed form does not fit the buffer reports an error and gives nothing.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return std::nullopt;
    std::string_view text(buffer, result.ptr);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto units = readScaled(text, scale, true);
    if (!units)
        return std::nullopt;
    return Decimal(negative ? -*units : *units, scale);
}

double Decimal::toDouble() const
{
    // Reading the exact decimal text gives the double nearest to the value, which dividing
    // the units by a power of ten does not always do.
    const std::string text = toPlainString().toStdString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

QString Decimal::toPlainString() const
{
    const bool negative = m_units < 0;
    // Work in unsigned so that the most negative value has a magnitude too.
    quint64 magnitude = negative ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        // Leading zeros leave one digit before the point: 5 units at scale 2 become "005", then
        // "0.05".
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - m_scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

std::optional<Decimal> Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale) {
        qint64 units = m_units;
        if (__builtin_mul_overflow(units, kPowersOfTen[scale - m_scale], &units))
            return std::nullopt;
        return Decimal(units, scale);
    }
    // Division truncates toward zero, and the size of the remainder decides rounding away from
    // zero. Example: -125 from scale 2 to scale 1 gives quotient -12 and remainder -5; since 2 * 5
    // >= 10, the result is -13.
    const qint64 divisor = kPowersOfTen[m_scale - scale];
    qint64 quotient = m_units / divisor;
    const qint64 remainder = m_units % divisor;
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
        quotient += m_units < 0 ? -1 : 1;
    return Decimal(quotient, scale);
}

bool operator==(const Decimal &a, const Decimal &b)
{
    if (a.m_scale == b.m_scale)
        return a.m_units == b.m_units;
    // Values of different scales are compared at the larger scale; one that overflows when
    // rescaled compares unequal.
    const int scale = std::max(a.m_scale, b.m_scale);
    const auto ra = a.rescaled(scale);
    const auto rb = b.rescaled(scale);
    return ra && rb && ra->units() == rb->units();
}
