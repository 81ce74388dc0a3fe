/*
 * Checks the regional date helpers: shortDateText turns a date into a locale's short date text,
 * readFieldDate reads typed text back using that locale's field order and a reference date, and
 * addMonths moves a date by whole months. readFieldDate fills a missing year from the reference
 * date and places two-digit years in a window around its year; text it cannot accept raises
 * ConversionError, with the text quoted in the message. roundTripsShownText ties the writer and
 * the reader together, and addMonths limits its results to years 1 through 9999.
 */
#include "regional/ConversionError.h"
#include "regional/DateText.h"
#include "regional/MonthArithmetic.h"

#include <QTest>

// Dates as the grid shows and reads them, and the month arithmetic of due dates.
class TestDateText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortDateFollowsLocale_data();
    void shortDateFollowsLocale();
    void readsTypedDates_data();
    void readsTypedDates();
    void refusesWithTypedTextInMessage_data();
    void refusesWithTypedTextInMessage();
    void emptyTextClears();
    void roundTripsShownText_data();
    void roundTripsShownText();
    void addMonthsClampsToMonthEnd_data();
    void addMonthsClampsToMonthEnd();
    void addMonthsStaysWithinYears1To9999();
};

void TestDateText::shortDateFollowsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale usa(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Brazil") << brazil << QDate(2017, 10, 20) << "20/10/2017";
    QTest::newRow("Brazil, single digits padded") << brazil << QDate(2024, 2, 9) << "09/02/2024";
    QTest::newRow("USA") << usa << QDate(2017, 10, 20) << "10/20/17";
    // A null date is written as an empty text, not as an error.
    QTest::newRow("null date") << brazil << QDate() << "";
}

void TestDateText::shortDateFollowsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(regional::shortDateText(date, locale), text);
}

void TestDateText::readsTypedDates_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale usa(QLocale::English, QLocale::UnitedStates);
    const QLocale japan(QLocale::Japanese, QLocale::Japan); // year first
    QTest::newRow("Brazil: shown form") << brazil << "20/10/2017" << QDate(2017, 10, 20);
    QTest::newRow("Brazil: single digits") << brazil << "1/2/2024" << QDate(2024, 2, 1);
    QTest::newRow("Brazil: leap day") << brazil << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("Brazil: blanks around") << brazil << " 20 / 10 / 2017 " << QDate(2017, 10, 20);
    // With no year typed, the year comes from the reference date, 2025.
    QTest::newRow("Brazil: day and month only") << brazil << "5/3" << QDate(2025, 3, 5);
    // Two-digit years fall within 1975..2074 when the year is 2025.
    QTest::newRow("Brazil: two-digit year, this century") << brazil << "20/10/17" << QDate(2017, 10, 20);
    // For 2025 the window runs from 1975 to 2074, so 75 is the earliest year and 74 the latest.
    QTest::newRow("Brazil: two-digit year at window start") << brazil << "1/1/75" << QDate(1975, 1, 1);
    QTest::newRow("Brazil: two-digit year at window end") << brazil << "1/1/74" << QDate(2074, 1, 1);
    // Only two-digit years are windowed; three or four digits are taken as the year itself, so
    // 0017 is year 17.
    QTest::newRow("Brazil: three-digit year as typed") << brazil << "1/1/917" << QDate(917, 1, 1);
    QTest::newRow("Brazil: four digits with zeros") << brazil << "1/1/0017" << QDate(17, 1, 1);
    QTest::newRow("USA: month first") << usa << "10/20/17" << QDate(2017, 10, 20);
    QTest::newRow("USA: four-digit year") << usa << "2/29/2024" << QDate(2024, 2, 29);
    QTest::newRow("USA: month and day only") << usa << "3/5" << QDate(2025, 3, 5);
    QTest::newRow("Japan: year first") << japan << "2017/10/20" << QDate(2017, 10, 20);
    QTest::newRow("Japan: month and day only") << japan << "10/20" << QDate(2025, 10, 20);
}

void TestDateText::readsTypedDates()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // The reference date fixes "this year" at 2025, so the expected dates do not depend on the day
    // the test runs.
    QCOMPARE(regional::readFieldDate(text, locale, QDate(2025, 6, 15)), date);
}

void TestDateText::refusesWithTypedTextInMessage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale usa(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Brazil: not a leap year") << brazil << "29/02/2023";
    QTest::newRow("Brazil: month 13") << brazil << "1/13/2024";
    QTest::newRow("Brazil: day 0") << brazil << "0/1/2024";
    QTest::newRow("Brazil: day 31 of April") << brazil << "31/04/2024";
    // Years outside 1 through 9999 are refused, even when typed with four digits.
    QTest::newRow("Brazil: year 0") << brazil << "1/1/0000";
    QTest::newRow("Brazil: year 10000") << brazil << "1/1/10000";
    // For Brazil only the slash is accepted between fields; the dash is refused.
    QTest::newRow("Brazil: other separator") << brazil << "20-10-2017";
    QTest::newRow("Brazil: one number") << brazil << "20";
    QTest::newRow("Brazil: four numbers") << brazil << "1/2/3/4";
    QTest::newRow("Brazil: trailing separator") << brazil << "20/10/";
    QTest::newRow("Brazil: letters") << brazil << "amanhã";
    QTest::newRow("Brazil: blanks only") << brazil << "  ";
    QTest::newRow("Brazil: time part") << brazil << "20/10/2017 06:55";
    // A US reading takes 20 as the month, which does not exist.
    QTest::newRow("USA: day first") << usa << "20/10/2017";
}

void TestDateText::refusesWithTypedTextInMessage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    try {
        regional::readFieldDate(text, locale, QDate(2025, 6, 15));
        QFAIL("the text was accepted");
    } catch (const ConversionError &error) {
        // The message quotes the text exactly as typed, blanks included, as the "blanks only" row
        // shows.
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid date").arg(text));
    }
}

void TestDateText::emptyTextClears()
{
    // An empty text gives a null date instead of an error; this call passes no reference date.
    QVERIFY(regional::readFieldDate(u"", QLocale(QLocale::Portuguese, QLocale::Brazil)).isNull());
}

void TestDateText::roundTripsShownText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale usa(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Brazil") << brazil << QDate(2017, 10, 20);
    // Shown as "10/20/17", the date reads back as 2017 only because the 2025 window places 17 in
    // this century.
    QTest::newRow("USA, two-digit year shown") << usa << QDate(2017, 10, 20);
    QTest::newRow("USA, leap day") << usa << QDate(2024, 2, 29);
}

void TestDateText::roundTripsShownText()
{
    // Leaving a date cell untouched must not change the date it holds.
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    const QString shown = regional::shortDateText(date, locale);
    QCOMPARE(regional::readFieldDate(shown, locale, QDate(2025, 6, 15)), date);
}

void TestDateText::addMonthsClampsToMonthEnd_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<qint64>("months");
    QTest::addColumn<QDate>("result");

    QTest::newRow("no months") << QDate(2024, 1, 31) << qint64(0) << QDate(2024, 1, 31);
    QTest::newRow("31 Jan to leap February") << QDate(2024, 1, 31) << qint64(1) << QDate(2024, 2, 29);
    QTest::newRow("31 Jan to common February") << QDate(2023, 1, 31) << qint64(1) << QDate(2023, 2, 28);
    // 29 February clamps to the 28th in a common year but stays the 29th four years on.
    QTest::newRow("29 Feb a year on") << QDate(2024, 2, 29) << qint64(12) << QDate(2025, 2, 28);
    QTest::newRow("29 Feb four years on") << QDate(2024, 2, 29) << qint64(48) << QDate(2028, 2, 29);
    // 2100 is a century year not divisible by 400, so its February has 28 days, while 2000's has
    // 29.
    QTest::newRow("century not leap") << QDate(2099, 12, 31) << qint64(2) << QDate(2100, 2, 28);
    QTest::newRow("400-year leap") << QDate(1999, 12, 31) << qint64(2) << QDate(2000, 2, 29);
    QTest::newRow("31 May to June") << QDate(2024, 5, 31) << qint64(1) << QDate(2024, 6, 30);
    QTest::newRow("carry into next year") << QDate(2024, 11, 30) << qint64(2) << QDate(2025, 1, 30);
    QTest::newRow("December to January") << QDate(2024, 12, 15) << qint64(1) << QDate(2025, 1, 15);
    // 119 months are 9 years and 11 months, taking January 2024 to December 2033.
    QTest::newRow("many years") << QDate(2024, 1, 31) << qint64(119) << QDate(2033, 12, 31);
    QTest::newRow("backwards") << QDate(2024, 3, 31) << qint64(-1) << QDate(2024, 2, 29);
    QTest::newRow("backwards over a year") << QDate(2024, 1, 15) << qint64(-13) << QDate(2022, 12, 15);
    // 7975 years and 11 months take January 2024 to December 9999, the last month addMonths can
    // reach.
    QTest::newRow("last month held") << QDate(2024, 1, 31) << qint64(7975 * 12 + 11) << QDate(9999, 12, 31);
}

void TestDateText::addMonthsClampsToMonthEnd()
{
    QFETCH(QDate, start);
    QFETCH(qint64, months);
    QFETCH(QDate, result);
    QCOMPARE(regional::addMonths(start, months), result);
}

void TestDateText::addMonthsStaysWithinYears1To9999()
{
    const QString message = QStringLiteral("Invalid argument to date encode");
    // An empty string here means no exception was thrown, which makes the comparison with the
    // message fail.
    const auto failure = [](QDate date, qint64 months) -> QString {
        try {
            regional::addMonths(date, months);
        } catch (const ConversionError &error) {
            return error.message();
        }
        return QString();
    };
    QCOMPARE(failure(QDate(9999, 12, 1), 1), message);
    // Month counts far past year 9999 fail with the same message, up to the qint64 limits in
    // either direction.
    QCOMPARE(failure(QDate(2024, 1, 31), std::numeric_limits<qint32>::max()), message);
    QCOMPARE(failure(QDate(1, 1, 1), -1), message);
    QCOMPARE(failure(QDate(2024, 1, 1), std::numeric_limits<qint64>::max()), message);
    QCOMPARE(failure(QDate(2024, 1, 1), std::numeric_limits<qint64>::min()), message);
    // The first month of year 1 is still reachable going backwards; only the step before it fails.
    QCOMPARE(regional::addMonths(QDate(1, 2, 1), -1), QDate(1, 1, 1));
}

QTEST_APPLESS_MAIN(TestDateText)
#include "tst_datetext.moc"
