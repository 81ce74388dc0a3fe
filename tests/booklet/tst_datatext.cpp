// Texts of the coupon's data elements under Brazilian and American settings.
#include "booklet/report/DataText.h"

#include "regional/Decimal.h"

#include <QDate>
#include <QTest>

namespace {

// One locale groups with '.' and uses ',' for decimals, and the other does the reverse.
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestDataText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currency_data();
    void currency();
    void currencySymbolIsALiteral();
    void fieldTexts_data();
    void fieldTexts();
};

void TestDataText::currency_data()
{
    // The currency symbol comes directly before the number with no space. A minus sign goes before
    // the symbol, and there are always two decimals.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("R$, thousands grouped") << kBrazil << 1234.5 << "R$1.234,50";
    QTest::newRow("R$, zero keeps two decimals") << kBrazil << 0.0 << "R$0,00";
    QTest::newRow("R$, negative: minus before the symbol") << kBrazil << -12.0 << "-R$12,00";
    QTest::newRow("R$, millions") << kBrazil << 1234567.89 << "R$1.234.567,89";
    QTest::newRow("R$, below one") << kBrazil << 0.05 << "R$0,05";
    QTest::newRow("R$, exactly one thousand") << kBrazil << 1000.0 << "R$1.000,00";
    // Doubles above 2^53 lie two apart, so this literal is read as exactly 1e16.
    QTest::newRow("R$, largest stored amount, as the double it is read as") << kBrazil << 9999999999999999.99 << "R$10.000.000.000.000.000,00";
    QTest::newRow("R$, two-decimal amount prints as stored") << kBrazil << 0.29 << "R$0,29";
    QTest::newRow("R$, third decimal rounds, carrying into thousands") << kBrazil << 999.995 << "R$1.000,00";
    // Rounding to two decimals happens before the sign is chosen, so no "-R$0,00" appears.
    QTest::newRow("R$, negative that rounds to zero") << kBrazil << -0.004 << "R$0,00";
    QTest::newRow("$ unchanged") << kUnitedStates << 1234.5 << "$1,234.50";
    QTest::newRow("$, zero") << kUnitedStates << 0.0 << "$0.00";
    QTest::newRow("$, negative") << kUnitedStates << -12.0 << "-$12.00";
    // A value that is not a finite number gives empty text.
    QTest::newRow("not a number") << kBrazil << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinite") << kBrazil << std::numeric_limits<double>::infinity() << "";
}

void TestDataText::currency()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(datatext::currencyText(value, locale), expected);
    // Both entry points must give the same text for a currency value.
    QCOMPARE(datatext::text(QVariant(value), datatext::DisplayFormat::Currency, locale), expected);
}

void TestDataText::currencySymbolIsALiteral()
{
    // Swiss francs: a symbol of letters, a typographic apostrophe between thousands.
    const QLocale swiss(QLocale::German, QLocale::Switzerland);
    // The locale's symbol, here letters, is placed with the same minus-symbol-number layout and no
    // space.
    QCOMPARE(datatext::currencyText(-1234.5, swiss), QString::fromUtf8("-CHF1\u2019234.50"));
}

void TestDataText::fieldTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<PipelineField::Type>("type");
    QTest::addColumn<datatext::DisplayFormat>("format");
    QTest::addColumn<QString>("expected");

    using Type = PipelineField::Type;
    using Format = datatext::DisplayFormat;
    // 123450 with two decimal places is 1234.50, which must reach the currency text as a double.
    const QVariant money = QVariant::fromValue(Decimal(123450, 2));

    // Dates use the locale's short format: day first with a four-digit year in Brazil, and month
    // first with a two-digit year and no leading zeros in the United States.
    QTest::newRow("date, Brazilian short date") << kBrazil << QVariant(QDate(2025, 3, 5)) << Type::Date << Format::None << "05/03/2025";
    QTest::newRow("date, American short date") << kUnitedStates << QVariant(QDate(2025, 3, 5)) << Type::Date << Format::None << "3/5/25";
    QTest::newRow("null date") << kBrazil << QVariant() << Type::Date << Format::None << "";
    QTest::newRow("fixed-point value read as double") << kBrazil << money << Type::Double << Format::Currency << "R$1.234,50";
    QTest::newRow("null value") << kBrazil << QVariant() << Type::Double << Format::Currency << "";
    // Integers are printed without group separators, unlike currency amounts.
    QTest::newRow("integer, no grouping") << kBrazil << QVariant(1234567) << Type::Integer << Format::None << "1234567";
    QTest::newRow("negative integer") << kBrazil << QVariant(-7) << Type::Integer << Format::None << "-7";
    QTest::newRow("zero integer printed") << kBrazil << QVariant(0) << Type::Integer << Format::None << "0";
    // Strings are neither trimmed nor changed in case.
    QTest::newRow("string kept with its spaces") << kBrazil << QVariant(QStringLiteral("  JOSÉ DA SILVA  ")) << Type::String << Format::None << "  JOSÉ DA SILVA  ";
    QTest::newRow("empty string") << kBrazil << QVariant(QString()) << Type::String << Format::None << "";
    // Stored text that cannot be read as the field's type gives empty text, not zero or a default
    // date.
    QTest::newRow("text that is no integer") << kBrazil << QVariant(QStringLiteral("abc")) << Type::Integer << Format::None << "";
    QTest::newRow("text that is no date") << kBrazil << QVariant(QStringLiteral("abc")) << Type::Date << Format::None << "";
    QTest::newRow("text that is no amount") << kBrazil << QVariant(QStringLiteral("abc")) << Type::Double << Format::Currency << "";
}

void TestDataText::fieldTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QVariant, stored);
    QFETCH(PipelineField::Type, type);
    QFETCH(datatext::DisplayFormat, format);
    QFETCH(QString, expected);
    // readAs converts the stored variant to the field's type first, and text then formats that
    // result for the locale.
    QCOMPARE(datatext::text(datatext::readAs(stored, type), format, locale), expected);
}

QTEST_MAIN(TestDataText)
#include "tst_datatext.moc"
