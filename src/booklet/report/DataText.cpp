/*
 * Turns raw field values into printed text in two stages. readAs makes a stored value, Decimal
 * included, into an int, double, QDate or QString by its declared type, and gives an invalid
 * QVariant when it cannot. text then formats by the variant's actual type, so anything readAs
 * rejected prints empty. currencyText builds amounts by hand from a Decimal with two decimals.
 */
#include "booklet/report/DataText.h"

#include "regional/DateText.h"
#include "regional/Decimal.h"

#include <QDate>
#include <limits>

namespace {

QString groupedByThousands(quint64 number, const QString &separator)
{
    const QString digits = QString::number(number);
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that leaves a multiple of three digits to its right:
        // 1234567 with "." gives "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}

QVariant toDouble(const QVariant &stored)
{
    if (stored.metaType() == QMetaType::fromType<Decimal>())
        return stored.value<Decimal>().toDouble();
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
}

QVariant toInteger(const QVariant &stored)
{
    if (stored.metaType() == QMetaType::fromType<Decimal>()) {
        const std::optional<Decimal> whole = stored.value<Decimal>().rescaled(0);
        // A value that cannot be made whole, or that falls outside int, reads as invalid instead
        // of being truncated.
        if (!whole || whole->units() < std::numeric_limits<int>::min() || whole->units() > std::numeric_limits<int>::max())
            return {};
        return int(whole->units());
    }
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

} // namespace

namespace datatext {

QVariant readAs(const QVariant &stored, PipelineField::Type type)
{
    // Null and invalid values are settled here, so no conversion below sees them.
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (type) {
    case PipelineField::Type::Integer:
        return toInteger(stored);
    case PipelineField::Type::Double:
        return toDouble(stored);
    case PipelineField::Type::Date: {
        const QDate date = stored.toDate();
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case PipelineField::Type::String:
        if (stored.metaType() == QMetaType::fromType<Decimal>())
            return stored.value<Decimal>().toPlainString();
        return stored.canConvert<QString>() ? QVariant(stored.toString()) : QVariant();
    }
    return {};
}

QString text(const QVariant &value, DisplayFormat format, const QLocale &locale)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        // Integers print without locale grouping: 12345 stays "12345".
        return QString::number(value.toInt());
    case QMetaType::Double:
        if (format == DisplayFormat::Currency)
            return currencyText(value.toDouble(), locale);
        // Up to 15 significant digits, with the locale's decimal point.
        return locale.toString(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return regional::shortDateText(value.toDate(), locale);
    case QMetaType::QString:
        return value.toString();
    default:
        return {};
    }
}

QString currencyText(double value, const QLocale &locale)
{
    // Rounded from the value's shortest decimal form, so an amount read back from a two-decimal
    // column prints exactly as stored.
    const std::optional<Decimal> amount = Decimal::fromDouble(value, 2);
    // When Decimal::fromDouble gives nothing, the text is empty.
    if (!amount)
        return {};
    const qint64 units = amount->units();
    // Negated in unsigned arithmetic, so the most negative qint64 does not overflow. For units
    // −123456 the magnitude is 123456: whole part 1234 and cents 56.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    // The symbol stands as a literal in place of "$", whatever characters it is made of.
    QString result = locale.currencySymbol(QLocale::CurrencySymbol)
        + groupedByThousands(magnitude / 100, locale.groupSeparator()) + locale.decimalPoint()
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    // The minus goes before the currency symbol: −123456 units prints "-", then the symbol, then
    // 1234 grouped, then the decimal point and 56.
    if (units < 0)
        result.prepend(u'-');
    return result;
}

} // namespace datatext
