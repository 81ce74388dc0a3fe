#pragma once

#include "booklet/report/PipelineField.h"

#include <QLocale>
#include <QString>
#include <QVariant>

// How the booklet turns a field's value into the text a data element prints.
namespace datatext {

enum class DisplayFormat {
    None,
    Currency, // "$#,0.00;-$#,0.00" with the locale's currency symbol
};

// The stored value read as the pipeline's declared type: int, double, QDate or QString (strings
// untrimmed). An invalid QVariant for a null value or one that cannot be converted.
QVariant readAs(const QVariant &stored, PipelineField::Type type);

// A value as read by readAs, in the element's format; the empty text for null or unreadable.
QString text(const QVariant &value, DisplayFormat format, const QLocale &locale);

// "$#,0.00;-$#,0.00": the locale's currency symbol before the amount, a leading "-" for a
// negative amount, digits grouped by thousands, exactly two decimals with the locale's
// separators. Empty when the value is not a finite amount.
QString currencyText(double value, const QLocale &locale);

} // namespace datatext
