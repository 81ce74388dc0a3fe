/*
 * Checks the regional text-to-number readers against a chosen decimal separator. parseFloat
 * returns an empty optional when it refuses text, and readFloat throws ConversionError quoting the
 * typed text; both must agree on every row. Values are compared as long double, so the precision
 * and range tests expect extended rather than double results. readFieldDecimal reads a field's
 * text into a Decimal of a given precision and scale, rounding halves away from zero. It gives
 * nullopt on empty text and names the field in its error message.
 */
#include "regional/ConversionError.h"
#include "regional/FloatText.h"

#include <QTest>

#include <limits>

// Numbers typed with the decimal separator of the user's regional settings: the total to be
// split into installments, and the money columns of the grid.
class TestFloatText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot fills a table, and the slot of the same name runs once per row of it,
    // reading the columns with QFETCH.
    void acceptsWrittenForms_data();
    void acceptsWrittenForms();
    void refusesWithTypedTextInMessage_data();
    void refusesWithTypedTextInMessage();
    void keepsExtendedPrecision();
    void rangeOfExtended();
    void fieldDecimalIsExact_data();
    void fieldDecimalIsExact();
    void fieldDecimalRefusals_data();
    void fieldDecimalRefusals();
    void emptyFieldTextClears();
};

void TestFloatText::acceptsWrittenForms_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // every value here is exact in a double

    const QString comma = QStringLiteral(",");
    const QString point = QStringLiteral(".");
    QTest::newRow("comma: starting text") << comma << "120,00" << 120.0;
    QTest::newRow("comma: blanks around") << comma << "  120,00  " << 120.0;
    // An exponent marker of either case scales the mantissa: 1,2E2 is 1.2 times 100, giving 120.
    QTest::newRow("comma: exponent") << comma << "1,2E2" << 120.0;
    QTest::newRow("comma: lower-case exponent") << comma << "1,2e2" << 120.0;
    // A mantissa without a separator still takes a signed exponent: 12500 times ten to the minus
    // two is 125.
    QTest::newRow("comma: signed exponent") << comma << "12500e-2" << 125.0;
    QTest::newRow("comma: plus exponent") << comma << "1,25E+1" << 12.5;
    QTest::newRow("comma: whole number") << comma << "100" << 100.0;
    QTest::newRow("comma: minus") << comma << "-100" << -100.0;
    QTest::newRow("comma: plus") << comma << "+0,5" << 0.5;
    // The separator may have digits on one side only: ",5" reads as 0.5 and "5," as 5.
    QTest::newRow("comma: no integer digits") << comma << ",5" << 0.5;
    QTest::newRow("comma: no fraction digits") << comma << "5," << 5.0;
    // Blanks may come before the sign but never between the sign and the digits, as the refusal
    // rows show.
    QTest::newRow("comma: blanks then sign") << comma << "  -0,25" << -0.25;
    QTest::newRow("comma: zero") << comma << "0" << 0.0;
    QTest::newRow("point: starting text in English") << point << "120.00" << 120.0;
    QTest::newRow("point: exponent") << point << "1.2E2" << 120.0;
    QTest::newRow("point: blanks around") << point << " 0.5 " << 0.5;
    QTest::newRow("point: negative") << point << "-3.75" << -3.75;
    // A separator of more than one character is read whole.
    QTest::newRow("two-character separator") << "<>" << "2<>5" << 2.5;
}

void TestFloatText::acceptsWrittenForms()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(double, value);
    // Widening the expected double to long double keeps the comparison exact, so any extra digit
    // the reader produced would fail the row.
    QCOMPARE(regional::parseFloat(text, separator), std::optional<long double>(value));
    QCOMPARE(regional::readFloat(text, separator), (long double)value);
}

void TestFloatText::refusesWithTypedTextInMessage_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    const QString comma = QStringLiteral(",");
    const QString point = QStringLiteral(".");
    // Empty and blank-only text are refused here, whereas readFieldDecimal gives nullopt for empty
    // text.
    QTest::newRow("comma: empty") << comma << "";
    QTest::newRow("comma: blanks only") << comma << "   ";
    // Grouping marks and currency symbols are not stripped, so text in the grid's display form is
    // refused.
    QTest::newRow("comma: group separator") << comma << "1.234,56";
    QTest::newRow("comma: currency sign") << comma << "R$ 120,00";
    // Only the given separator is read as a decimal mark; the other one refuses the text.
    QTest::newRow("comma: point as separator") << comma << "120.00";
    QTest::newRow("comma: two separators") << comma << "1,2,3";
    QTest::newRow("comma: separator alone") << comma << ",";
    QTest::newRow("comma: sign alone") << comma << "-";
    QTest::newRow("comma: exponent alone") << comma << "E2";
    QTest::newRow("comma: exponent without digits") << comma << "1E";
    QTest::newRow("comma: exponent sign without digits") << comma << "1E+";
    // The exponent must be whole digits with an optional sign.
    QTest::newRow("comma: fraction in exponent") << comma << "1E2,5";
    QTest::newRow("comma: blank after sign") << comma << "- 1";
    QTest::newRow("comma: blank before exponent") << comma << "1 E2";
    QTest::newRow("comma: two signs") << comma << "--1";
    // Unlike the integer reader, no hexadecimal marker is taken here, and spelled-out infinity or
    // NaN are refused.
    QTest::newRow("comma: hexadecimal") << comma << "$10";
    QTest::newRow("comma: infinity") << comma << "INF";
    QTest::newRow("comma: not a number") << comma << "NAN";
    QTest::newRow("comma: trailing letter") << comma << "12a";
    // Only blanks may surround the number; a tab refuses it.
    QTest::newRow("comma: tab around") << comma << "\t12";
    QTest::newRow("point: comma as separator") << point << "120,00";
    QTest::newRow("point: group separator") << point << "1,234.56";
    QTest::newRow("point: currency sign") << point << "$120.00";
    // Overflowing the long double range refuses the text, whereas underflow reads as zero (see
    // rangeOfExtended).
    QTest::newRow("point: beyond extended range") << point << "1E5000";
}

void TestFloatText::refusesWithTypedTextInMessage()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    // Each row checks both forms: parseFloat must return an empty optional and readFloat must
    // throw.
    QVERIFY(!regional::parseFloat(text, separator));
    try {
        regional::readFloat(text, separator);
        // Reached only if readFloat returned normally, which fails the row.
        QFAIL("the text was accepted");
    } catch (const ConversionError &error) {
        // The message quotes the text unchanged, blanks and all, so the empty row gives ''.
        QCOMPARE(error.message(),
                 QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

void TestFloatText::keepsExtendedPrecision()
{
    // The nearest extended value to 1.1 is not the nearest double to it.
    QCOMPARE(regional::readFloat(u"1,1", u","), 1.1L);
    // A value rounded through a double and then widened would equal this, so the inequality shows
    // the reader kept extended digits.
    QVERIFY(regional::readFloat(u"1,1", u",") != (long double)1.1);
    // Digits beyond a double's reach still count.
    QCOMPARE(regional::readFloat(u"1,0000000000000000001", u","), 1.0000000000000000001L);
    // Guards the comparison above: if long double could not tell this value from 1, that
    // comparison would prove nothing.
    QVERIFY(1.0000000000000000001L != 1.0L);
    // Leading zeros of the fraction and the exponent are taken together.
    QCOMPARE(regional::readFloat(u"0,000000000000000000012345678901234567890E20", u","),
             1.2345678901234567890L);
}

void TestFloatText::rangeOfExtended()
{
    // Beyond a double, still within extended.
    QCOMPARE(regional::readFloat(u"1E400", u","), 1e400L);
    // Too small for extended: zero, like any value it cannot tell from zero.
    QCOMPARE(regional::readFloat(u"1E-5000", u","), 0.0L);
    // A zero mantissa reads as zero even with an exponent far past any range, while the same
    // exponent on 1 is refused below, so the exponent's size alone does not refuse the text.
    QCOMPARE(regional::readFloat(u"0E99999999999999999999", u","), 0.0L);
    QVERIFY(!regional::parseFloat(u"1E99999999999999999999", u","));
    // A negative value that underflows must also compare equal to 0.0L; a negative zero passes
    // too, since -0.0 equals 0.0.
    QCOMPARE(regional::readFloat(u"-1E-5000", u","), 0.0L);
}

void TestFloatText::fieldDecimalIsExact_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    // The expected value is in units of the scale: with scale 2, 123450 stands for 1234.50.
    QTest::addColumn<qint64>("cents");

    const QString comma = QStringLiteral(",");
    QTest::newRow("edit text") << comma << "1234,50" << qint64(123450);
    QTest::newRow("no decimals") << comma << "12" << qint64(1200);
    QTest::newRow("negative") << comma << "-12,5" << qint64(-1250);
    QTest::newRow("blanks around") << comma << " 7,25 " << qint64(725);
    // A double would read 0.285 as 0.28499999..., so a value rounded through it loses the half.
    QTest::newRow("half rounds away from zero") << comma << "0,285" << qint64(29);
    // Rounding is symmetric about zero: -0.285 becomes -0.29, which is -29 units.
    QTest::newRow("negative half") << comma << "-0,285" << qint64(-29);
    // The digits past the second decimal, 0.00499, are below half a unit, so 1.00499 rounds down
    // to 100 units.
    QTest::newRow("below half") << comma << "1,00499" << qint64(100);
    QTest::newRow("tiny rounds to zero") << comma << "0,001" << qint64(0);
    QTest::newRow("far below a cent") << comma << "1E-30" << qint64(0);
    QTest::newRow("exponent") << comma << "1,5E3" << qint64(150000);
    // A zero mantissa with an exponent far beyond the precision still fits.
    QTest::newRow("zero with big exponent") << comma << "0E40" << qint64(0);
    // Twenty-two written digits exceed precision 18, but the value 1 needs only one integer digit,
    // so it is accepted as 100 units.
    QTest::newRow("leading zeros do not count") << comma << "0000000000000000000001" << qint64(100);
    // Precision 18 with scale 2 leaves 16 integer digits, so this is the largest value that fits.
    QTest::newRow("largest of precision 18")
        << comma << "9999999999999999,99" << qint64(999999999999999999);
    QTest::newRow("point separator") << "." << "1234.5" << qint64(123450);
}

void TestFloatText::fieldDecimalIsExact()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    // The arguments are the text, the separator, precision 18, scale 2 and the field name used in
    // error messages.
    const auto value = regional::readFieldDecimal(text, separator, 18, 2, QStringLiteral("VALOR"));
    QVERIFY(value);
    // The result keeps the requested scale whether the text has fewer or more decimals.
    QCOMPARE(value->scale(), 2);
    QCOMPARE(value->units(), cents);
}

void TestFloatText::fieldDecimalRefusals_data()
{
    QTest::addColumn<QString>("text");

    // Seventeen integer digits exceed the sixteen that precision 18 and scale 2 allow.
    QTest::newRow("past precision") << "10000000000000000";
    // Rounding at the third decimal carries into a seventeenth integer digit, so the precision
    // check applies after rounding.
    QTest::newRow("rounding past precision") << "9999999999999999,995";
    QTest::newRow("group separator") << "1.234,50";
    QTest::newRow("currency sign") << "R$ 1,00";
    // A single blank is typed text and is refused, unlike the empty text in emptyFieldTextClears.
    QTest::newRow("blank") << " ";
    QTest::newRow("huge exponent") << "1E99999999999";
}

void TestFloatText::fieldDecimalRefusals()
{
    QFETCH(QString, text);
    try {
        // The field form appends the field name to the message readFloat gives.
        regional::readFieldDecimal(text, u",", 18, 2, QStringLiteral("VALOR_PAGTO"));
        QFAIL("the text was accepted");
    } catch (const ConversionError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("'%1' is not a valid floating point value for field 'VALOR_PAGTO'")
                     .arg(text));
    }
}

void TestFloatText::emptyFieldTextClears()
{
    // Empty text stands for a cleared cell, so it gives nullopt instead of throwing.
    QCOMPARE(regional::readFieldDecimal(u"", u",", 18, 2, QStringLiteral("VALOR")), std::nullopt);
}

// No application object is created; the tested functions are called directly.
QTEST_APPLESS_MAIN(TestFloatText)
#include "tst_floattext.moc"
