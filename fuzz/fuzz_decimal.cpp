// The decimal rule: the total of a series and every fixed-point box and cell, with either decimal
// separator; and the plain decimal text the database layer reads money from.
#include "FuzzInput.h"
#include "regional/ConversionError.h"
#include "regional/Decimal.h"
#include "regional/FloatText.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

struct FieldShape
{
    int precision;
    int scale;
};

// Money as the database keeps it, the widest column, a whole-number column and the narrowest.
constexpr FieldShape kShapes[] = {{15, 2}, {18, 4}, {18, 0}, {1, 0}};

void check(const QString &text, QStringView separator, FieldShape shape)
{
    const std::optional<long double> value = regional::parseFloat(text, separator);
    if (value && !std::isfinite(*value))
        std::abort();
    try {
        const long double read = regional::readFloat(text, separator);
        if (!value || read != *value)
            std::abort();
    } catch (const ConversionError &error) {
        if (value || !error.message().contains(text))
            std::abort();
    }

    std::optional<Decimal> decimal;
    try {
        decimal = regional::readFieldDecimal(text, separator, shape.precision, shape.scale,
                                             QStringLiteral("VALOR"));
    } catch (const ConversionError &error) {
        if (text.isEmpty() || !error.message().contains(text))
            std::abort();
        return;
    }
    if (text.isEmpty()) {
        if (decimal)
            std::abort();
        return;
    }
    if (!decimal || !value || decimal->scale() != shape.scale)
        std::abort();
    const long double limit = std::pow(10.0L, shape.precision);
    if (std::abs(decimal->units()) >= limit)
        std::abort();
    // The field holds the typed value rounded to its scale: within half a unit of it, allowing for
    // the extended reading's own rounding.
    const long double unit = std::pow(10.0L, -shape.scale);
    const long double difference = std::abs(*value - (long double)decimal->units() * unit);
    if (difference > unit / 2 + std::abs(*value) * 1e-15L)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte chooses the separator and the field, the rest is the typed text.
    const fuzzinput::Choice input = fuzzinput::choice(data, size);
    const QString &text = input.text;
    check(text, input.selector % 2 ? u"." : u",", kShapes[input.selector / 2 % std::size(kShapes)]);

    // The plain form reads back to the same text at its own scale.
    for (int scale : {0, 2, 4}) {
        const std::optional<Decimal> plain = Decimal::fromPlainString(text, scale);
        if (plain && Decimal::fromPlainString(plain->toPlainString(), scale) != plain)
            std::abort();
    }
    return 0;
}
