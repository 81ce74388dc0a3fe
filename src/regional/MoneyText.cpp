#include "regional/MoneyText.h"

namespace regional {

namespace {

// A character no currency pattern holds, standing for the symbol while the pattern is filled.
constexpr char16_t kSymbolMark = u'\uFFFC';

QString magnitudeText(quint64 units, int scale, const QLocale &locale, bool grouped)
{
    QLocale digits = locale;
    if (!grouped)
        digits.setNumberOptions(digits.numberOptions() | QLocale::OmitGroupSeparator);
    quint64 divisor = 1;
    for (int k = 0; k < scale; ++k)
        divisor *= 10;
    QString text = digits.toString(units / divisor);
    if (scale > 0) {
        QLocale fractionDigits = locale;
        fractionDigits.setNumberOptions(QLocale::OmitGroupSeparator);
        QString fraction = fractionDigits.toString(units % divisor);
        const QString zero = locale.zeroDigit();
        while (fraction.size() < scale * zero.size())
            fraction.prepend(zero);
        text += locale.decimalPoint() + fraction;
    }
    return text;
}

quint64 magnitude(qint64 units)
{
    // Unsigned negation, so that the most negative value has a magnitude too.
    return units < 0 ? quint64(0) - quint64(units) : quint64(units);
}

// The value at the currency's decimals; one that cannot take more decimals without overflow
// keeps its own.
Decimal atCurrencyDecimals(const Decimal &value, const QLocale &locale)
{
    return value.rescaled(currencyDecimals(locale)).value_or(value);
}

} // namespace

QString numberText(const Decimal &value, const QLocale &locale, bool grouped)
{
    const QString text = magnitudeText(magnitude(value.units()), value.scale(), locale, grouped);
    return value.units() < 0 ? locale.negativeSign() + text : text;
}

int currencyDecimals(const QLocale &locale)
{
    // The locale only tells its currency's decimals by writing a value with them.
    const QString one = locale.toCurrencyString(1.0, QString(kSymbolMark));
    return int(one.count(locale.zeroDigit()));
}

QString currencyText(const Decimal &value, const QLocale &locale)
{
    const Decimal shown = atCurrencyDecimals(value, locale);
    const bool negative = shown.units() < 0;
    // The locale's pattern for a unit of the sign wanted, its "1" then replaced by the digits.
    QString text = locale.toCurrencyString(qlonglong(negative ? -1 : 1), QString(kSymbolMark));
    const QString one = locale.toString(1);
    text.replace(text.indexOf(one), one.size(),
                 magnitudeText(magnitude(shown.units()), shown.scale(), locale, true));
    return text.replace(QChar(kSymbolMark), locale.currencySymbol());
}

QString currencyEditText(const Decimal &value, const QLocale &locale)
{
    return numberText(atCurrencyDecimals(value, locale), locale, false);
}

} // namespace regional
