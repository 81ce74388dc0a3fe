#pragma once

#include "regional/Decimal.h"

#include <QLocale>
#include <QString>

namespace regional {

// The value's exact digits in the locale's digits, with the locale's minus sign and decimal
// point and exactly the value's scale in decimals; with `grouped`, the integer digits are
// grouped the locale's way ("-1.234.567,50" in Brazilian Portuguese).
QString numberText(const Decimal &value, const QLocale &locale, bool grouped);

// How many decimals the locale's currency is written with (2 for the real, 0 for the yen).
int currencyDecimals(const QLocale &locale);

// A money value as shown: rounded to the currency's decimals (halves away from zero), grouped,
// with the locale's currency symbol and its placing of symbol and sign ("R$ 1.234,50",
// "R$ -12,00"; "$1,234.50", "($12.00)").
QString currencyText(const Decimal &value, const QLocale &locale);

// A money value as offered for editing: rounded to the currency's decimals, with the locale's
// decimal point, without currency symbol or group separators ("1234,50").
QString currencyEditText(const Decimal &value, const QLocale &locale);

} // namespace regional
