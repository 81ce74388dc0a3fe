#include "regional/MonthArithmetic.h"

#include "regional/ConversionError.h"

#include <algorithm>

namespace regional {

namespace {

constexpr qint64 kFirstYear = 1;
constexpr qint64 kLastYear = 9999;

ConversionError encodeError()
{
    return ConversionError(QStringLiteral("Invalid argument to date encode"));
}

} // namespace

QDate addMonths(QDate date, qint64 months)
{
    // A step this long leaves the years we can hold from any start; refusing it first also
    // keeps the sum below from overflowing.
    constexpr qint64 kLongestStep = (kLastYear + 1) * 12;
    if (!date.isValid() || months > kLongestStep || months < -kLongestStep)
        throw encodeError();
    // Months counted from January of year 0, so that division by 12 carries whole years.
    const qint64 target = qint64(date.year()) * 12 + (date.month() - 1) + months;
    const qint64 year = target / 12;
    if (target < 0 || year < kFirstYear || year > kLastYear)
        throw encodeError();
    const int month = int(target % 12) + 1;
    const int lastDay = QDate(int(year), month, 1).daysInMonth();
    return QDate(int(year), month, std::min(date.day(), lastDay));
}

} // namespace regional
