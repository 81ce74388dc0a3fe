// Typed dates: the first due date's box and every date cell, under day-, month- and year-first
// locales and on days near both ends of the two-digit-year window.
#include "FuzzInput.h"
#include "regional/ConversionError.h"
#include "regional/DateText.h"

#include <QDate>
#include <QLocale>
#include <cstdlib>
#include <iterator>

namespace {

struct Reading
{
    QLocale locale;
    bool fourDigitYear; // its short form shows the whole year, so every date reads back
};

const Reading kReadings[] = {
    {QLocale(QLocale::Portuguese, QLocale::Brazil), true},
    {QLocale(QLocale::English, QLocale::UnitedStates), false},
    {QLocale(QLocale::Japanese, QLocale::Japan), true},
    {QLocale(QLocale::German, QLocale::Germany), false},
};

const QDate kToday[] = {QDate(2025, 6, 15), QDate(2000, 1, 1), QDate(9990, 12, 31), QDate(30, 1, 1)};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte chooses the locale and the day, the rest is the typed text.
    const fuzzinput::Choice input = fuzzinput::choice(data, size);
    const QString &text = input.text;
    const Reading &reading = kReadings[input.selector % std::size(kReadings)];
    const QDate today = kToday[input.selector / std::size(kReadings) % std::size(kToday)];
    QDate date;
    try {
        date = regional::readFieldDate(text, reading.locale, today);
    } catch (const ConversionError &error) {
        if (text.isEmpty() || !error.message().contains(text))
            std::abort();
        return 0;
    }
    if (text.isEmpty() != date.isNull())
        std::abort();
    if (date.isNull())
        return 0;
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        std::abort();
    // What the box shows of a date reads back as that date.
    if (reading.fourDigitYear
        && regional::readFieldDate(regional::shortDateText(date, reading.locale), reading.locale, today) != date)
        std::abort();
    return 0;
}
