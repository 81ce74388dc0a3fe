// The integer rule: the count of installments and every integer box and cell.
#include "FuzzInput.h"
#include "regional/ConversionError.h"
#include "regional/IntegerText.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// A plain decimal text ("  -123"): blanks, an optional sign, digits and nothing else, read
// independently of the rule with from_chars into a wider type.
std::optional<qint64> plainDecimal(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    std::string digits;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        digits += char(text[i++].unicode());
    const qsizetype first = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        digits += char(text[i].unicode());
    if (i == first || i != text.size() || i - first > 15)
        return std::nullopt;
    if (digits[0] == '+')
        digits.erase(0, 1);
    qint64 value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzinput::text(data, size);
    const std::optional<qint32> value = regional::parseInteger(text);

    // The three entry points agree.
    try {
        const qint32 read = regional::readInteger(text);
        if (!value || read != *value)
            std::abort();
    } catch (const ConversionError &error) {
        if (value || !error.message().contains(text))
            std::abort();
    }
    try {
        const std::optional<qint32> field = regional::readFieldInteger(text, QStringLiteral("ID"));
        if (text.isEmpty() ? field.has_value() : field != value)
            std::abort();
    } catch (const ConversionError &) {
        if (value || text.isEmpty())
            std::abort();
    }

    // A value reads back from its own decimal text.
    if (value && regional::parseInteger(QString::number(*value)) != value)
        std::abort();
    // Plain decimal texts read as any decimal reader would, within 32 bits and nowhere else.
    if (const std::optional<qint64> plain = plainDecimal(text)) {
        const bool fits = *plain >= INT32_MIN && *plain <= INT32_MAX;
        if (fits != value.has_value() || (fits && *value != *plain))
            std::abort();
    }
    return 0;
}
