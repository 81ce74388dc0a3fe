#include "installments/InstallmentRules.h"
#include "regional/ConversionError.h"
#include "regional/FloatText.h"
#include "regional/IntegerText.h"

#include <QTest>

// How a total becomes installments: the value each one carries, its due date and its
// description. The total and the count come in as typed, through the same readers the
// generation tab uses.
class TestInstallmentRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueOfEachInstallment_data();
    void valueOfEachInstallment();
    void valueFailures();
    void dueDatesCountFromTheFirst_data();
    void dueDatesCountFromTheFirst();
    void dueDateBeyondYear9999();
    void descriptionKeepsTypedTexts_data();
    void descriptionKeepsTypedTexts();
};

void TestInstallmentRules::valueOfEachInstallment_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("value"); // exact, in cents

    const QString comma = QStringLiteral(",");
    // No installment takes up the remainder: the rows may add up to less than the total.
    QTest::newRow("120,00 in 1") << comma << "120,00" << "1" << "120.00";
    QTest::newRow("120,00 in 3") << comma << "120,00" << "3" << "40.00";
    QTest::newRow("100 in 3") << comma << "100" << "3" << "33.33";
    QTest::newRow("200 in 3") << comma << "200" << "3" << "66.66";
    QTest::newRow("100 in 7") << comma << "100" << "7" << "14.28";
    QTest::newRow("1,10 in 3") << comma << "1,10" << "3" << "0.36";
    QTest::newRow("0,01 in 2") << comma << "0,01" << "2" << "0.00";
    QTest::newRow("-100 in 3") << comma << "-100" << "3" << "-33.33";

    // The 15 significant digits undo the binary error before the cut: as a double 0.29 is
    // 0.28999999999999998, which a plain cut would make 0.28.
    QTest::newRow("0,29 in 1") << comma << "0,29" << "1" << "0.29";
    QTest::newRow("1,13 in 1") << comma << "1,13" << "1" << "1.13";
    QTest::newRow("0,87 in 3") << comma << "0,87" << "3" << "0.29";
    QTest::newRow("1,14 in 2") << comma << "1,14" << "2" << "0.57";
    QTest::newRow("-0,29 in 1") << comma << "-0,29" << "1" << "-0.29";
    QTest::newRow("a cut negative cent is zero") << comma << "-0,01" << "2" << "0.00";

    // Divided in extended precision: the quotient lies on the rounding boundary of the 15th
    // digit, and only the extended division lands on the right side of it (dividing the
    // double nearest to the total gives 28.04 and 37.44).
    QTest::newRow("extended division, 280,4999...") << comma << "280,49999999999950" << "10" << "28.05";
    QTest::newRow("extended division, 262,1499...") << comma << "262,14999999999965" << "7" << "37.45";

    // Exponent forms and a point separator read the same totals.
    QTest::newRow("1,2E2 in 3") << comma << "1,2E2" << "3" << "40.00";
    QTest::newRow("1E-2 in 1") << comma << "1E-2" << "1" << "0.01";
    QTest::newRow("point separator, 100.00 in 3") << "." << "100.00" << "3" << "33.33";
    QTest::newRow("point separator, exponent") << "." << "2.5e1" << "2" << "12.50";
    QTest::newRow("blanks around the total") << comma << "  100  " << "3" << "33.33";

    // Counts read by the integer rule.
    QTest::newRow("hex count $C") << comma << "120" << "$C" << "10.00";
    QTest::newRow("count with plus") << comma << "100" << "+3" << "33.33";
    QTest::newRow("negative count") << comma << "100" << "-3" << "-33.33";
    QTest::newRow("count of 120") << comma << "1000" << "120" << "8.33";
    QTest::newRow("largest count") << comma << "1000" << "2147483647" << "0.00";

    // Large totals: with 13 integer digits the 15th significant digit is the second decimal,
    // so the rounding to 15 digits, not the cut, decides the last cent.
    QTest::newRow("13 integer digits, exact") << comma << "1234567890123,45" << "1" << "1234567890123.45";
    QTest::newRow("13 integer digits, rounded up")
        << comma << "3703703670370,37" << "3" << "1234567890123.46";
    QTest::newRow("14 integer digits, first decimal rounded")
        << comma << "12345678901234,56" << "1" << "12345678901234.60";
    QTest::newRow("16 integer digits") << comma << "1234567890123456" << "1" << "1234567890123460.00";
    QTest::newRow("large and negative") << comma << "-3703703670370,37" << "3" << "-1234567890123.46";
    QTest::newRow("exponent, large") << comma << "1E15" << "4" << "250000000000000.00";
}

void TestInstallmentRules::valueOfEachInstallment()
{
    QFETCH(QString, separator);
    QFETCH(QString, total);
    QFETCH(QString, count);
    QFETCH(QString, value);
    const Decimal result = installments::installmentValue(regional::readFloat(total, separator),
                                                          regional::readInteger(count));
    QCOMPARE(result.scale(), 2);
    QCOMPARE(result.toPlainString(), value);
}

void TestInstallmentRules::valueFailures()
{
    const auto failure = [](long double total, qint32 count) -> QString {
        try {
            installments::installmentValue(total, count);
        } catch (const ConversionError &error) {
            return error.message();
        }
        return QString();
    };
    // Cents of a quotient this large do not fit 64 bits.
    QCOMPARE(failure(1e17L, 1), QStringLiteral("BCD overflow"));
    QCOMPARE(failure(-1e17L, 1), QStringLiteral("BCD overflow"));
    // Beyond a double altogether.
    QCOMPARE(failure(1e400L, 1), QStringLiteral("BCD overflow"));
    QCOMPARE(failure(100, 0), QStringLiteral("Floating point division by zero"));
    // The largest that fits still comes out exact.
    QCOMPARE(installments::installmentValue(9e16L, 1).toPlainString(),
             QStringLiteral("90000000000000000.00"));
}

void TestInstallmentRules::dueDatesCountFromTheFirst_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QList<QDate>>("dueDates");

    QTest::newRow("31 Jan 2024, leap February, back to 31")
        << QDate(2024, 1, 31)
        << QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31),
                        QDate(2024, 4, 30), QDate(2024, 5, 31)};
    QTest::newRow("31 Jan 2023, common February")
        << QDate(2023, 1, 31)
        << QList<QDate>{QDate(2023, 1, 31), QDate(2023, 2, 28), QDate(2023, 3, 31)};
    QTest::newRow("30 Nov 2024 into the next year")
        << QDate(2024, 11, 30)
        << QList<QDate>{QDate(2024, 11, 30), QDate(2024, 12, 30), QDate(2025, 1, 30)};
    QTest::newRow("29 Feb 2024 to February 2025 and 2028")
        << QDate(2024, 2, 29)
        << QList<QDate>{QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29),
                        QDate(2024, 5, 29), QDate(2024, 6, 29), QDate(2024, 7, 29),
                        QDate(2024, 8, 29), QDate(2024, 9, 29), QDate(2024, 10, 29),
                        QDate(2024, 11, 29), QDate(2024, 12, 29), QDate(2025, 1, 29),
                        QDate(2025, 2, 28)};
    QTest::newRow("31 Aug over 30-day months")
        << QDate(2025, 8, 31)
        << QList<QDate>{QDate(2025, 8, 31), QDate(2025, 9, 30), QDate(2025, 10, 31),
                        QDate(2025, 11, 30), QDate(2025, 12, 31), QDate(2026, 1, 31),
                        QDate(2026, 2, 28)};
    QTest::newRow("30 Dec 2099, February of a century year")
        << QDate(2099, 12, 30)
        << QList<QDate>{QDate(2099, 12, 30), QDate(2100, 1, 30), QDate(2100, 2, 28),
                        QDate(2100, 3, 30)};
    QTest::newRow("15th stays the 15th") << QDate(2024, 12, 15)
                                         << QList<QDate>{QDate(2024, 12, 15), QDate(2025, 1, 15)};
}

void TestInstallmentRules::dueDatesCountFromTheFirst()
{
    QFETCH(QDate, first);
    QFETCH(QList<QDate>, dueDates);
    for (qsizetype k = 0; k < dueDates.size(); ++k)
        QCOMPARE(installments::installmentDueDate(first, qint32(k + 1)), dueDates[k]);
}

void TestInstallmentRules::dueDateBeyondYear9999()
{
    const QDate first(2017, 10, 20);
    // The last month a date can hold is still reached...
    QCOMPARE(installments::installmentDueDate(first, (9999 - 2017) * 12 + 2 + 1),
             QDate(9999, 12, 20));
    // ...and the next one is refused instead of stored wrong.
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             installments::installmentDueDate(first, (9999 - 2017) * 12 + 2 + 2));
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             installments::installmentDueDate(first, std::numeric_limits<qint32>::max()));
}

void TestInstallmentRules::descriptionKeepsTypedTexts_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QString>("composed");

    QTest::newRow("first of three") << "MENSALIDADE" << 1 << "3" << "MENSALIDADE - Parc.: 1 de 3";
    QTest::newRow("last of three") << "MENSALIDADE" << 3 << "3" << "MENSALIDADE - Parc.: 3 de 3";
    QTest::newRow("count with leading blank") << "X" << 2 << " 3" << "X - Parc.: 2 de  3";
    QTest::newRow("count with plus") << "X" << 1 << "+3" << "X - Parc.: 1 de +3";
    QTest::newRow("count with leading zero") << "X" << 1 << "03" << "X - Parc.: 1 de 03";
    QTest::newRow("hex count") << "X" << 12 << "$C" << "X - Parc.: 12 de $C";
    QTest::newRow("empty description") << "" << 1 << "2" << " - Parc.: 1 de 2";
    QTest::newRow("description not trimmed") << " TAXA  " << 1 << "1" << " TAXA   - Parc.: 1 de 1";
    QTest::newRow("accented description") << "AÇÃO" << 10 << "10" << "AÇÃO - Parc.: 10 de 10";
}

void TestInstallmentRules::descriptionKeepsTypedTexts()
{
    QFETCH(QString, description);
    QFETCH(qint32, number);
    QFETCH(QString, countText);
    QFETCH(QString, composed);
    QCOMPARE(installments::installmentDescription(description, number, countText), composed);
}

QTEST_APPLESS_MAIN(TestInstallmentRules)
#include "tst_installmentrules.moc"
