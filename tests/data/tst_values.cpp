// Money and text conversions that every value passes on its way to the database.
#include "data/DatabaseError.h"
#include "data/Win1252.h"
#include "regional/Decimal.h"

#include <QTest>

// Each *_data slot fills a table, and QTest runs the slot of the same name once per row, fetching
// the columns by name.
class tst_values : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decimalFromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Scaling the double by 100 would give 28 and 100: the digits must come from its text.
        QTest::newRow("0.285 keeps its half cent") << 0.285 << "0.29";
        QTest::newRow("1.005 keeps its half cent") << 1.005 << "1.01";
        // -0.125 is exact in binary, so this row checks only the direction of rounding. Half away
        // from zero gives -0.13, where half-to-even would give -0.12.
        QTest::newRow("negative half goes away from zero") << -0.125 << "-0.13";
        QTest::newRow("whole") << 120.0 << "120.00";
        // 0.004 is under half a cent, so it rounds down to zero and still prints two decimals.
        QTest::newRow("tiny") << 0.004 << "0.00";
        // Fifteen significant digits, so the text of the double still carries both cents, and
        // 999999999999999 hundredths fit a qint64.
        QTest::newRow("large") << 9999999999999.99 << "9999999999999.99";
    }
    void decimalFromDouble()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        const auto decimal = Decimal::fromDouble(value, 2);
        QVERIFY(decimal);
        // The result converts to bool and is reached through ->, so the check above stops the row
        // before an empty result is dereferenced.
        QCOMPARE(decimal->toPlainString(), expected);
    }

    void decimalFromPlainString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        // Units are the value in hundredths at scale 2: 12.5 becomes 1250 and -0.01 becomes -1.
        QTest::newRow("plain") << "12.5" << true << qint64(1250);
        QTest::newRow("signed") << "-0.01" << true << qint64(-1);
        // A third decimal exceeds the scale of 2 and is refused, not rounded.
        QTest::newRow("too many decimals") << "1.234" << false << qint64(0);
        QTest::newRow("comma") << "1,5" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        // Twenty nines exceed the qint64 range even before scaling.
        QTest::newRow("overflow") << "99999999999999999999" << false << qint64(0);
    }
    void decimalFromPlainString()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const auto decimal = Decimal::fromPlainString(text, 2);
        QCOMPARE(bool(decimal), valid);
        if (valid)
            QCOMPARE(decimal->units(), units);
    }

    void win1252RoundTrip()
    {
        const QString text = QStringLiteral("AÇÃO é ÚNICA – € “aspas” ñ ÿ Œ");
        const QByteArray bytes = Win1252::encode(text, QStringLiteral("campo NOME"));
        // One byte per character: every character of the text is a single UTF-16 unit with a
        // WIN1252 code.
        QCOMPARE(bytes.size(), text.size());
        // Because of that, the euro sign's index in the text is also its byte position, and
        // WIN1252 puts it at 0x80.
        QCOMPARE(uchar(bytes.at(text.indexOf(QChar(0x20AC)))), uchar(0x80));
        QCOMPARE(Win1252::decode(bytes), text);
    }

    void win1252RefusesWhatItCannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("emoji") << QStringLiteral("Olá 😀");
        QTest::newRow("greek") << QStringLiteral("α");
        QTest::newRow("cjk") << QStringLiteral("中");
    }
    void win1252RefusesWhatItCannotHold()
    {
        QFETCH(QString, text);
        try {
            Win1252::encode(text, QStringLiteral("campo NOME"));
            QFAIL("encoded a character outside WIN1252");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("campo NOME")), qPrintable(error.message()));
            // The emoji is a surrogate pair, so its last two UTF-16 units are the refused
            // character, while the one-character rows quote that character alone.
            QVERIFY2(error.message().contains(text.right(text.size() == 1 ? 1 : 2)), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(tst_values)
#include "tst_values.moc"
