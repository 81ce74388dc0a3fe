#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace regional {

// A date in the locale's short date format ("20/10/2017" in Brazilian Portuguese, "10/20/17"
// in American English); the empty text for a null date.
QString shortDateText(QDate date, const QLocale &locale);

// The date typed into a date field, read with the day, month and year order and the separator
// of the locale's short date format. Blanks around the numbers are allowed. Two numbers are the
// day and month of `today`'s year; a year of one or two digits falls in the hundred years that
// begin fifty years before `today` ("17" is 2017 in 2025, "80" is 1980). The empty text clears
// the field (a null date is returned); anything else that is not a date of the years 1 to 9999
// raises ConversionError "'<text>' is not a valid date".
QDate readFieldDate(QStringView text, const QLocale &locale, QDate today = QDate::currentDate());

} // namespace regional
