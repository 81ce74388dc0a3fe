/*
 * Computes the value, due date and description of each installment when a total is split into
 * installments. installmentValue divides in long double and writes the double quotient with 15
 * significant digits through std::to_chars. truncatedCents then turns that digit string and
 * exponent into cents, dropping digits below a cent or appending zeros with an overflow check. Due
 * dates are month offsets from the first due date through regional::addMonths, and descriptions
 * are plain concatenation.
 */
#include "installments/InstallmentRules.h"

#include "regional/ConversionError.h"
#include "regional/MonthArithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace installments {

namespace {

constexpr int kSignificantDigits = 15;

// Cents of a value written as `digits` (15 of them, no point) times 10^(exponent - 14), the
// digits below a cent dropped.
std::optional<qint64> truncatedCents(std::string_view digits, int exponent)
{
    // Power of ten of the last digit, counted in cents.
    const int shift = exponent - (kSignificantDigits - 1) + 2;
    // Example: 33.3333333333333 is the digits 333333333333333 with exponent 1, so shift is 1 - 14
    // + 2 = -11 and kept is 15 - 11 = 4 digits, giving 3333 cents. A shift below -15 makes kept
    // negative, the loop does nothing and the result is 0.
    const int kept = int(digits.size()) + std::min(shift, 0);
    qint64 cents = 0;
    for (int k = 0; k < kept; ++k)
        cents = cents * 10 + (digits[size_t(k)] - '0');
    // Shift is positive only for quotients of 10^13 or more; each extra power of ten is a checked
    // multiplication, and overflow gives nothing.
    for (int k = 0; k < shift; ++k)
        if (__builtin_mul_overflow(cents, 10, &cents))
            return std::nullopt;
    return cents;
}

} // namespace

Decimal installmentValue(long double total, qint32 count)
{
    if (count == 0)
        throw ConversionError(QStringLiteral("Floating point division by zero"));
    // Only the quotient is rounded to double; an infinite or NaN quotient is reported as overflow
    // below.
    const double quotient = double(total / count);
    if (!std::isfinite(quotient))
        throw ConversionError(QStringLiteral("BCD overflow"));

    // "d.dddddddddddddde±x": 15 significant digits, rounded to nearest.
    char buffer[40];
    // The magnitude is written so the digits carry no sign; the sign is put back on the cents at
    // the end.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(quotient),
                                       std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, size_t(written.ptr - buffer));
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits.push_back(c);
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    // std::from_chars does not accept a leading '+', so it is stepped over.
    std::from_chars(exponentText.data() + (exponentText.front() == '+'),
                    exponentText.data() + exponentText.size(), exponent);

    const auto cents = truncatedCents(digits, exponent);
    if (!cents)
        throw ConversionError(QStringLiteral("BCD overflow"));
    return Decimal(quotient < 0 ? -*cents : *cents, 2);
}

QDate installmentDueDate(QDate firstDueDate, qint32 number)
{
    return regional::addMonths(firstDueDate, qint64(number) - 1);
}

QString installmentDescription(const QString &description, qint32 number,
                               const QString &countText)
{
    return description + QStringLiteral(" - Parc.: ") + QString::number(number)
           + QStringLiteral(" de ") + countText;
}

} // namespace installments
