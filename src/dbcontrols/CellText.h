#pragma once

#include "data/FieldDef.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

// How a grid cell shows and takes the value of its field: the text shown, the text offered for
// editing, the characters typing may put in, the column's width and alignment, and the reading
// of an edited text back into the field's kind. Every decimal column of the program is money,
// so decimals are shown in the locale's currency format.
namespace dbcontrols {

// The width a field's column is laid out for, in widths of the digit 0: whole numbers and dates
// 10, decimals their precision plus one, texts their size.
int displayWidthInDigits(const FieldDef &def);

// A column's width in pixels: its digit widths times the advance of "0" in the grid's font,
// plus 4; a title that is wider makes the column as wide as the title plus 4.
int columnPixelWidth(const FieldDef &def, int digitAdvance, int titleAdvance);

// Numbers are right-aligned, dates and texts left-aligned.
Qt::Alignment fieldAlignment(const FieldDef &def);

// The value as a cell shows it: whole numbers in plain digits, money in the locale's currency
// format, dates in its short date format, texts as stored; a null value shows nothing.
QString displayText(const FieldDef &def, const QVariant &value, const QLocale &locale);

// The value as offered for editing: money with the currency's decimals and neither currency
// sign nor group separators; everything else as shown.
QString editText(const FieldDef &def, const QVariant &value, const QLocale &locale);

// Whether typing `c` into a cell of the field is allowed: digits, "+" and "-" in whole-number
// cells; those and the locale's decimal separator in money cells; anything in dates and texts.
bool acceptsCharacter(const FieldDef &def, QChar c, const QLocale &locale);

// The field value an edited text stands for. An empty text clears a number or a date (a null
// value) and empties a text. A text that cannot be read raises ConversionError with the
// message the user sees ("'12a' is not a valid integer value for field 'NPARCELAS'").
QVariant readCellText(const FieldDef &def, const QString &text, const QLocale &locale,
                      QDate today = QDate::currentDate());

} // namespace dbcontrols
