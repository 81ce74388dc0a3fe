#pragma once

#include "regional/Decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace regional {

// Reads a number as the user typed it, with the decimal separator of the user's regional
// settings (pass QLocale::decimalPoint()): optional blanks before and after; an optional sign;
// digits with at most one decimal separator; an optional exponent ("E" or "e", optional sign,
// digits). No group separator, currency sign or other character is allowed, and the empty text
// is refused. The value is the extended-precision number nearest to the text; a text beyond
// the extended range is refused, one too small for it reads as zero.
std::optional<long double> parseFloat(QStringView text, QStringView decimalSeparator);

// As parseFloat; raises ConversionError "'<text>' is not a valid floating point value" instead
// of returning nothing.
long double readFloat(QStringView text, QStringView decimalSeparator);

// The value typed into a fixed-point field of the given precision and scale, read exactly from
// its decimal digits (never through a binary double) and rounded to `scale` decimals with
// halves away from zero. The written forms are those of parseFloat. The empty text clears the
// field (nothing is returned); a text that is not a number, or a value with more than
// `precision` digits, raises "'<text>' is not a valid floating point value for field '<field>'".
// `precision` is at most 18, as for every fixed-point column the database offers.
std::optional<Decimal> readFieldDecimal(QStringView text, QStringView decimalSeparator,
                                        int precision, int scale, const QString &fieldName);

} // namespace regional
