/*
 * Checks three formatters that turn an exact Decimal into locale text. currencyText uses the
 * locale's currency pattern and symbol, currencyEditText drops the symbol and grouping for an edit
 * box, and numberText writes the value with or without grouping. Values are built from integer
 * units and a scale, so eighteen-digit amounts are checked digit for digit. Where the currency has
 * fewer decimals than the value, both currency forms round with halves away from zero.
 */
#include "regional/MoneyText.h"

#include <QTest>

// Money values as the grid shows them and offers them for editing. The value arrives exact
// (cents), so large values must keep every digit.
class TestMoneyText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currencyText_data();
    void currencyText();
    void editText_data();
    void editText();
    void numberText_data();
    void numberText();
};

namespace {

// The three locales cover a comma decimal with point grouping, a point decimal with brackets for
// negatives, and a currency without decimals.
const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale usa(QLocale::English, QLocale::UnitedStates);
const QLocale japan(QLocale::Japanese, QLocale::Japan);

// Builds a value in hundredths: cents(123450) is 1234.50.
Decimal cents(qint64 units)
{
    return Decimal(units, 2);
}

} // namespace

void TestMoneyText::currencyText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<QString>("text");

    // The locale's own pattern: Qt places the real's symbol before the sign, a blank between.
    QTest::newRow("Brazil: grouped") << brazil << cents(123450) << "R$\u00A01.234,50";
    QTest::newRow("Brazil: zero") << brazil << cents(0) << "R$\u00A00,00";
    QTest::newRow("Brazil: negative") << brazil << cents(-1200) << "R$\u00A0-12,00";
    QTest::newRow("Brazil: negative below one") << brazil << cents(-50) << "R$\u00A0-0,50";
    QTest::newRow("Brazil: millions") << brazil << cents(123456789) << "R$\u00A01.234.567,89";
    // Beyond what a double carries to the cent.
    QTest::newRow("Brazil: largest of precision 18")
        << brazil << cents(999999999999999999) << "R$\u00A09.999.999.999.999.999,99";
    QTest::newRow("USA: grouped") << usa << cents(123450) << "$1,234.50";
    // In the United States locale a negative amount is bracketed instead of signed.
    QTest::newRow("USA: negative in brackets") << usa << cents(-1200) << "($12.00)";
    // The yen has no decimals: shown rounded, halves away from zero.
    QTest::newRow("Japan: rounded half up") << japan << cents(123450) << "￥1,235";
    QTest::newRow("Japan: negative rounded") << japan << cents(-123450) << "(￥1,235)";
    // -0.49 rounds to zero and is shown with neither brackets nor sign.
    QTest::newRow("Japan: rounds to zero") << japan << cents(-49) << "￥0";
}

void TestMoneyText::currencyText()
{
    QFETCH(QLocale, locale);
    QFETCH(Decimal, value);
    QFETCH(QString, text);
    QCOMPARE(regional::currencyText(value, locale), text);
}

void TestMoneyText::editText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<QString>("text");

    // The edit text has no symbol or grouping, the same form the field decimal tests read back.
    QTest::newRow("Brazil: no symbol, no grouping") << brazil << cents(123450) << "1234,50";
    QTest::newRow("Brazil: negative") << brazil << cents(-1200) << "-12,00";
    QTest::newRow("Brazil: below one") << brazil << cents(5) << "0,05";
    QTest::newRow("Brazil: large") << brazil << cents(999999999999999999) << "9999999999999999,99";
    QTest::newRow("USA") << usa << cents(123450) << "1234.50";
    // The edit text also uses the currency's decimals: 1234.49 in yen becomes 1234.
    QTest::newRow("Japan: currency decimals") << japan << cents(123449) << "1234";
}

void TestMoneyText::editText()
{
    QFETCH(QLocale, locale);
    QFETCH(Decimal, value);
    QFETCH(QString, text);
    QCOMPARE(regional::currencyEditText(value, locale), text);
}

void TestMoneyText::numberText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("text");

    QTest::newRow("Brazil: grouped") << brazil << cents(-123456750) << true << "-1.234.567,50";
    QTest::newRow("Brazil: plain") << brazil << cents(-123456750) << false << "-1234567,50";
    QTest::newRow("USA: grouped") << usa << cents(123456750) << true << "1,234,567.50";
    // numberText keeps the value's own scale, here three decimals, instead of the currency's.
    QTest::newRow("three decimals kept") << usa << Decimal(1005, 3) << false << "1.005";
    QTest::newRow("no decimals") << usa << Decimal(1005, 0) << true << "1,005";
    QTest::newRow("most negative")
        << usa << Decimal(std::numeric_limits<qint64>::min(), 2) << false << "-92233720368547758.08";
}

void TestMoneyText::numberText()
{
    QFETCH(QLocale, locale);
    QFETCH(Decimal, value);
    QFETCH(bool, grouped);
    QFETCH(QString, text);
    QCOMPARE(regional::numberText(value, locale, grouped), text);
}

QTEST_APPLESS_MAIN(TestMoneyText)
#include "tst_moneytext.moc"
