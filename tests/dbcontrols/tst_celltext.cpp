// How a grid cell shows, offers and reads back each kind of field, in Brazilian Portuguese and in
// American English: the money columns follow the locale's currency, the edit text carries no
// symbol or grouping, and an emptied cell clears its field.
#include "dbcontrols/CellText.h"
#include "regional/ConversionError.h"
#include "regional/Decimal.h"

#include <QTest>

namespace {

// Field definitions shared by the rows: a whole number, money with precision 18 and scale 2, a
// date, and text of size 60. Their names appear in the expected error messages.
const FieldDef kCount = FieldDef::integer(QStringLiteral("NPARCELAS"));
const FieldDef kMoney = FieldDef::decimal(QStringLiteral("VALOR_PAGTO"), 18, 2);
const FieldDef kDate = FieldDef::date(QStringLiteral("DATA_PAGTO"));
const FieldDef kText = FieldDef::string(QStringLiteral("DESCRICAO"), 60);

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);

// Builds a money value from hundredths at scale 2, so money(123450) is 1234.50.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal(cents, 2));
}

} // namespace

// Lets FieldDef sit in a test column and be read back by QFETCH.
Q_DECLARE_METATYPE(FieldDef)

class tst_celltext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownAndOffered_data()
    {
        QTest::addColumn<FieldDef>("def");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("offered");

        // The display text puts a non-breaking space (U+00A0) after the symbol and groups
        // thousands. The edit text drops both but keeps the locale's decimal comma.
        QTest::newRow("money, Brazil") << kMoney << kBrazil << money(123450) << "R$\u00a01.234,50" << "1234,50";
        QTest::newRow("money, United States") << kMoney << kUnitedStates << money(123450) << "$1,234.50" << "1234.50";
        QTest::newRow("negative money, Brazil") << kMoney << kBrazil << money(-1200) << "R$\u00a0-12,00" << "-12,00";
        // In the United States the display shows a negative amount in parentheses, while the edit
        // text uses a minus sign so that it reads back.
        QTest::newRow("negative money, United States")
            << kMoney << kUnitedStates << money(-1200) << "($12.00)" << "-12.00";
        QTest::newRow("millions, no grouping when edited")
            << kMoney << kBrazil << money(123456789) << "R$\u00a01.234.567,89" << "1234567,89";
        QTest::newRow("date, Brazil") << kDate << kBrazil << QVariant(QDate(2017, 10, 20)) << "20/10/2017" << "20/10/2017";
        // The short US format gives a two-digit year; the read-back in shownAndOffered turns 17
        // into 2017 against the reference date 2025-06-01.
        QTest::newRow("date, United States")
            << kDate << kUnitedStates << QVariant(QDate(2017, 10, 20)) << "10/20/17" << "10/20/17";
        // No grouping, even in a locale that groups thousands.
        QTest::newRow("whole number, no grouping") << kCount << kUnitedStates << QVariant(12345) << "12345" << "12345";
        // Text is neither trimmed nor changed, spaces included.
        QTest::newRow("text as stored") << kText << kBrazil << QVariant(QStringLiteral(" Ç ")) << " Ç " << " Ç ";
        // A null value shows and offers an empty string, and reading an empty string back gives
        // the null value again.
        QTest::newRow("null money") << kMoney << kBrazil << QVariant() << "" << "";
        QTest::newRow("null date") << kDate << kBrazil << QVariant() << "" << "";
    }
    void shownAndOffered()
    {
        QFETCH(FieldDef, def);
        QFETCH(QLocale, locale);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QString, offered);
        QCOMPARE(dbcontrols::displayText(def, value, locale), shown);
        QCOMPARE(dbcontrols::editText(def, value, locale), offered);
        // What is offered for editing reads back as the value.
        QCOMPARE(dbcontrols::readCellText(def, offered, locale, QDate(2025, 6, 1)), value);
    }

    void readBack_data()
    {
        QTest::addColumn<FieldDef>("def");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");

        QTest::newRow("emptied money clears it") << kMoney << kBrazil << "" << QVariant() << "";
        QTest::newRow("emptied whole number clears it") << kCount << kBrazil << "" << QVariant() << "";
        QTest::newRow("emptied date clears it") << kDate << kBrazil << "" << QVariant() << "";
        // Unlike the other kinds, an emptied text field reads as a string variant holding an empty
        // string, not as an invalid QVariant, so the field is set and not cleared.
        QTest::newRow("emptied text stays an empty text") << kText << kBrazil << "" << QVariant(QString()) << "";
        // 12,345 reads as 12.345, and the third decimal rounds half away from zero to 12.35, that
        // is 1235 hundredths.
        QTest::newRow("money rounds half away from zero") << kMoney << kBrazil << "12,345" << money(1235) << "";
        QTest::newRow("money with a sign and no decimals") << kMoney << kUnitedStates << "-7" << money(-700) << "";
        // The grouping the display adds is refused on reading, so a money cell's display text
        // cannot be typed back as it is.
        QTest::newRow("money grouped as shown")
            << kMoney << kBrazil << "1.234,50" << QVariant()
            << "'1.234,50' is not a valid floating point value for field 'VALOR_PAGTO'";
        // With the US locale the comma is not a decimal separator, so 12,50 fails instead of
        // reading as 1250 hundredths.
        QTest::newRow("money with the other locale's separator")
            << kMoney << kUnitedStates << "12,50" << QVariant()
            << "'12,50' is not a valid floating point value for field 'VALOR_PAGTO'";
        // Day first in Brazil, and the two-digit year 30 resolves to 2030 against the reference
        // date 2025-06-01.
        QTest::newRow("a two-digit year") << kDate << kBrazil << "5/1/30" << QVariant(QDate(2030, 1, 5)) << "";
        // 2023 is not a leap year, and this message names no field.
        QTest::newRow("no such day") << kDate << kBrazil << "29/02/2023" << QVariant() << "'29/02/2023' is not a valid date";
        // One more than the largest 32-bit int.
        QTest::newRow("whole number too large")
            << kCount << kBrazil << "2147483648" << QVariant()
            << "'2147483648' is not a valid integer value for field 'NPARCELAS'";
    }
    // A row with an error expects a ConversionError with exactly that message. A row without one
    // must read without throwing, because a thrown message would be compared with the empty string
    // and fail.
    void readBack()
    {
        QFETCH(FieldDef, def);
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        try {
            const QVariant read = dbcontrols::readCellText(def, text, locale, QDate(2025, 6, 1));
            QVERIFY2(error.isEmpty(), "read without an error");
            QCOMPARE(read, value);
        } catch (const ConversionError &failure) {
            QCOMPARE(failure.message(), error);
        }
    }

    void columnWidths_data()
    {
        QTest::addColumn<FieldDef>("def");
        QTest::addColumn<int>("titleAdvance");
        QTest::addColumn<int>("width");

        // Seven-pixel digits.
        QTest::newRow("whole number: ten digits") << kCount << 60 << 74;
        // The rows fit width = max(characters × 7, title advance) + 4. Money takes precision plus
        // one, 19 × 7 = 133, plus 4 is 137; the whole number and the date take ten characters, 70
        // + 4 = 74.
        QTest::newRow("money: precision plus one") << kMoney << 60 << 137;
        QTest::newRow("date: ten digits") << kDate << 60 << 74;
        // A 78-pixel title is wider than the 70 pixels of the digits, so it sets the width: 78 + 4
        // = 82.
        QTest::newRow("date: a wider title") << kDate << 78 << 82;
        // Text takes its size: 60 × 7 = 420, plus 4.
        QTest::newRow("text: its size") << kText << 60 << 424;
    }
    void columnWidths()
    {
        QFETCH(FieldDef, def);
        QFETCH(int, titleAdvance);
        QFETCH(int, width);
        // 7 is the digit width in pixels for every row.
        QCOMPARE(dbcontrols::columnPixelWidth(def, 7, titleAdvance), width);
    }
};

QTEST_MAIN(tst_celltext)
#include "tst_celltext.moc"
