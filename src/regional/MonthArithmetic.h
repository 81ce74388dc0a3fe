#pragma once

#include <QDate>
#include <QtGlobal>

namespace regional {

// The date `months` calendar months after `date` (before it when negative): the month moves,
// carrying into the year, and the day stays, except that a day beyond the end of the target
// month becomes that month's last day (31 January + 1 month is 28 or 29 February). Raises
// ConversionError "Invalid argument to date encode" when the result leaves the years 1 to 9999,
// which is as far as the database's dates go.
QDate addMonths(QDate date, qint64 months);

} // namespace regional
