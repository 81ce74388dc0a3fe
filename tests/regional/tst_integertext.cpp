/*
 * Checks the integer readers. parseInteger returns an empty optional when it refuses text, and
 * readInteger throws ConversionError quoting the text; both must agree on every row. Decimal and
 * hexadecimal forms are accepted with an optional sign after leading blanks, and results must fit
 * a 32-bit signed integer. readFieldInteger adds the field name to the message and returns nullopt
 * for empty text.
 */
#include "regional/ConversionError.h"
#include "regional/IntegerText.h"

#include <QTest>

// Whole numbers typed by the user: the count of installments and the integer columns of the
// grid and the client tab.
class TestIntegerText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsWrittenForms_data();
    void acceptsWrittenForms();
    void refusesWithTypedTextInMessage_data();
    void refusesWithTypedTextInMessage();
    void fieldFormNamesTheFieldAndClearsOnEmpty();
};

void TestIntegerText::acceptsWrittenForms_data()
{
    QTest::addColumn<QString>("text");
    // The expected value is a qint32, so every accepted row must fit in 32 bits.
    QTest::addColumn<qint32>("value");

    QTest::newRow("plain") << "3" << 3;
    QTest::newRow("zero") << "0" << 0;
    // Minus zero reads as plain zero.
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("leading zero") << "03" << 3;
    QTest::newRow("many leading zeros") << "0000000000003" << 3;
    QTest::newRow("plus sign") << "+3" << 3;
    QTest::newRow("minus sign") << "-2" << -2;
    QTest::newRow("leading blanks") << "   3" << 3;
    QTest::newRow("blanks before sign") << "  -12" << -12;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so negating
    // that literal would not give an int.
    QTest::newRow("most negative") << "-2147483648" << qint32(-2147483647 - 1);
    // The hex markers accepted are $, x, X, 0x and 0X, with digits of either case.
    QTest::newRow("dollar hex") << "$C" << 12;
    QTest::newRow("lower x hex") << "x1f" << 31;
    QTest::newRow("upper X hex") << "X1F" << 31;
    QTest::newRow("0x hex") << "0x10" << 16;
    QTest::newRow("0X hex") << "0X10" << 16;
    // The sign goes before the hex marker and negates the value read: -$10 gives -16.
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("plus hex") << "+$10" << 16;
    QTest::newRow("blanks before hex") << " $A" << 10;
    QTest::newRow("largest positive hex") << "$7FFFFFFF" << 2147483647;
    // Eight hexadecimal digits give the 32-bit pattern, so the top half reads as negative.
    QTest::newRow("hex top bit") << "$80000000" << qint32(-2147483647 - 1);
    QTest::newRow("hex all ones") << "$FFFFFFFF" << -1;
    // Negation applies after the 32-bit pattern is read: $FFFFFFFF is -1, so its negation is 1.
    QTest::newRow("negated hex all ones") << "-$FFFFFFFF" << 1;
    // $80000000 is the most negative value, and the row expects its negation to give that same
    // value.
    QTest::newRow("negated hex top bit") << "-$80000000" << qint32(-2147483647 - 1);
    // Leading zeros are no significant digits, as in decimal.
    QTest::newRow("hex leading zeros") << "$000000001" << 1;
}

void TestIntegerText::acceptsWrittenForms()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(regional::parseInteger(text), std::optional<qint32>(value));
    QCOMPARE(regional::readInteger(text), value);
}

void TestIntegerText::refusesWithTypedTextInMessage_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("only blanks") << "   ";
    // Blanks are skipped only in front; a trailing blank refuses the text.
    QTest::newRow("trailing blank") << "3 ";
    QTest::newRow("blank after sign") << "- 3";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("two signs") << "+-3";
    QTest::newRow("tab before") << "\t3";
    QTest::newRow("decimal separator") << "3,0";
    QTest::newRow("decimal point") << "3.0";
    QTest::newRow("exponent") << "1E2";
    QTest::newRow("letters") << "três";
    // Decimal text must fit the signed range, so one past either end is refused, whereas hex may
    // fill all 32 bits.
    QTest::newRow("just past largest") << "2147483648";
    QTest::newRow("just past most negative") << "-2147483649";
    QTest::newRow("far too large") << "99999999999999999999";
    QTest::newRow("hex marker alone") << "$";
    QTest::newRow("0x alone") << "0x";
    // Nine significant hex digits are refused, while nine digits with a leading zero are accepted
    // above.
    QTest::newRow("nine hex digits") << "$100000000";
    QTest::newRow("bad hex digit") << "$1G";
    QTest::newRow("hex with trailing blank") << "$C ";
    QTest::newRow("two hex markers") << "$$1";
    // A marker may stand only at the start, after an optional sign, and 0 acts as a marker only
    // within 0x.
    QTest::newRow("zero before dollar") << "0$1";
    // Hex digits need a marker, so 1F is refused rather than read as decimal 1.
    QTest::newRow("hex digits without marker") << "1F";
    QTest::newRow("blank inside") << "1 2";
    // The typed text goes into the message as it is; a %1 inside it must not be substituted again.
    QTest::newRow("percent sign kept in message") << "50%1";
    QTest::newRow("non-ASCII digit") << QStringLiteral("\u0663"); // Arabic-Indic three
}

void TestIntegerText::refusesWithTypedTextInMessage()
{
    QFETCH(QString, text);
    QVERIFY(!regional::parseInteger(text));
    try {
        regional::readInteger(text);
        QFAIL("the text was accepted");
    } catch (const ConversionError &error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void TestIntegerText::fieldFormNamesTheFieldAndClearsOnEmpty()
{
    // Empty text means a cleared box and gives nullopt, while leading blanks are skipped as in
    // readInteger.
    QCOMPARE(regional::readFieldInteger(u"", QStringLiteral("ID")), std::nullopt);
    QCOMPARE(regional::readFieldInteger(u" 7", QStringLiteral("ID")), std::optional<qint32>(7));
    try {
        regional::readFieldInteger(u"7a", QStringLiteral("ID"));
        QFAIL("the text was accepted");
    } catch (const ConversionError &error) {
        // The field form names the field after the same message readInteger gives.
        QCOMPARE(error.message(), QStringLiteral("'7a' is not a valid integer value for field 'ID'"));
    }
    // A blank is typed text, not an empty box.
    QVERIFY_THROWS_EXCEPTION(ConversionError, regional::readFieldInteger(u" ", QStringLiteral("ID")));
}

QTEST_APPLESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"
