#include "regional/DateText.h"

#include "regional/ConversionError.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace regional {

namespace {

// The order of day (d), month (M) and year (y) in a short date format, and the character
// between them.
struct DateOrder
{
    QString fields;
    QChar separator;
};

DateOrder shortDateOrder(const QLocale &locale)
{
    DateOrder order;
    bool quoted = false;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && (c == u'd' || c == u'M' || c == u'y')) {
            if (!order.fields.contains(c))
                order.fields.append(c);
        } else if (!quoted && order.separator.isNull() && c != u' ') {
            order.separator = c;
        }
    }
    // A format without some field still reads day, month and year in their usual order.
    for (const QChar c : {u'd', u'M', u'y'})
        if (!order.fields.contains(c))
            order.fields.append(c);
    return order;
}

struct TypedNumber
{
    int value = 0;
    int digits = 0;
};

// Typed numbers separated by `separator`, blanks allowed around each; at most three.
std::optional<QList<TypedNumber>> scanNumbers(QStringView text, QChar separator)
{
    QList<TypedNumber> numbers;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text[i] == u' ')
            ++i;
    };
    for (;;) {
        skipBlanks();
        TypedNumber number;
        for (; i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i) {
            // Anything past five digits is no day, month or year; stop growing there.
            number.value = std::min(number.value * 10 + (text[i].unicode() - u'0'), 100000);
            ++number.digits;
        }
        if (number.digits == 0)
            return std::nullopt;
        numbers.append(number);
        skipBlanks();
        if (i == n)
            return numbers;
        if (text[i] != separator || numbers.size() == 3)
            return std::nullopt;
        ++i;
    }
}

} // namespace

QString shortDateText(QDate date, const QLocale &locale)
{
    return date.isNull() ? QString() : locale.toString(date, QLocale::ShortFormat);
}

QDate readFieldDate(QStringView text, const QLocale &locale, QDate today)
{
    if (text.isEmpty())
        return QDate();
    const DateOrder order = shortDateOrder(locale);
    const auto numbers = scanNumbers(text, order.separator);
    if (!numbers || numbers->size() < 2)
        throw ConversionError::invalidDate(text);

    // With two numbers the year is left out and the other two keep their order.
    const QString fields = numbers->size() == 3 ? order.fields
                                                : QString(order.fields).remove(u'y');
    int day = 0;
    int month = 0;
    TypedNumber year{today.year(), 4};
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const TypedNumber &number = numbers->at(k);
        if (fields[k] == u'd')
            day = number.value;
        else if (fields[k] == u'M')
            month = number.value;
        else
            year = number;
    }
    if (year.digits <= 2) {
        const int centuryStart = today.year() - 50;
        year.value += centuryStart / 100 * 100;
        if (year.value < centuryStart)
            year.value += 100;
    }
    const QDate date(year.value, month, day);
    if (!date.isValid() || year.value < 1 || year.value > 9999)
        throw ConversionError::invalidDate(text);
    return date;
}

} // namespace regional
