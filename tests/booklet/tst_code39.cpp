// Code 39 rules of the coupon's bar code: which values it accepts, the bars it draws, the sizes
// it takes at a printer's resolution and what the element remembers between coupons.
#include "booklet/barcode/BarCodeElement.h"
#include "booklet/barcode/Code39.h"
#include "booklet/barcode/Code39Symbol.h"

#include <QSet>
#include <QTest>

namespace {

// The symbol as modules at a 2:1 ratio with a one-module gap, the way `zint -b 8 --dump`
// prints it, so that our element sequence can be compared with an independent encoder.
QString modules(const QString &framed)
{
    // Narrow 1, wide 2 and gap 1 make every element a whole number of modules, so each bar's x and
    // width can index the result string directly.
    const QList<code39::Bar> bars = code39::bars(framed, {1, 2, 1});
    // characterWidth counts a character's nine elements plus the gap after it. With these widths
    // that is 6 × 1 + 3 × 2 + 1 = 13 modules, so "*123*" gives 5 × 13 − 1 = 64 modules.
    const int width = int(framed.size()) * code39::characterWidth({1, 2, 1}) - 1; // no trailing gap
    // Every module starts as a space ('0'), and only the ranges covered by bars are turned into
    // '1'.
    QString result(width, u'0');
    for (const code39::Bar &bar : bars)
        for (int x = bar.x; x < bar.x + bar.width; ++x)
            result[x] = u'1';
    return result;
}

// Turns the dump's space-separated hex groups into a '0'/'1' string that can be compared with
// modules().
QString bitsFromHexDump(const QString &dump, int length)
{
    QString bits;
    // Each hex digit is four modules; a last lone digit holds the final four.
    for (const QString &digits : dump.split(u' ', Qt::SkipEmptyParts))
        bits += QStringLiteral("%1").arg(digits.toUInt(nullptr, 16), int(digits.size()) * 4, 2, QLatin1Char('0'));
    // The dump runs on to a whole hex digit, so the bits past the symbol's end are cut off here.
    return bits.left(length);
}

// The box is in thousandths of a millimetre. Layout keeps its top-left corner and replaces its
// size with the symbol's. Its width equals the personal number's symbol box.
const QRect kDesignBox(3704, 27781, 69088, 24807);

} // namespace

// Each slot whose name ends in _data feeds rows to the slot of the same name without the suffix.
class TestCode39 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validity_data();
    void validity();
    void symbolText_data();
    void symbolText();
    void everyPatternHasThreeWideOfNine();
    void barsMatchIndependentEncoder_data();
    void barsMatchIndependentEncoder();
    void lowerCaseEncodesCapitals();
    void elementWidths_data();
    void elementWidths();
    void symbolSizes_data();
    void symbolSizes();
    void textCellHeightSetsBoxHeight();
    void blankValueDrawsNoBars();
    void elementRemembersAcrossCoupons();
    void elementRecomputesForAnotherPrinter();
};

void TestCode39::validity_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("personal tax number") << "123.456.789-09" << true;
    QTest::newRow("company tax number") << "12.345.678/0001-95" << true;
    QTest::newRow("every symbol character") << "0-9 A.Z$/+%" << true;
    QTest::newRow("lower case") << "abc-xyz" << true;
    // An asterisk is accepted only as the first or last character, where it serves as the start or
    // stop character.
    QTest::newRow("asterisk at start") << "*123" << true;
    QTest::newRow("asterisk at end") << "123*" << true;
    QTest::newRow("asterisks at both ends") << "*123*" << true;
    QTest::newRow("asterisk alone") << "*" << true;
    QTest::newRow("two asterisks") << "**" << true;
    QTest::newRow("asterisk inside") << "12*3" << false;
    // Only the last asterisk can be a stop character, so the one before it counts as inside.
    QTest::newRow("asterisk next to end") << "*12**" << false;
    QTest::newRow("spaces only") << "   " << true;
    QTest::newRow("leading and trailing spaces") << " 123 " << true;
    QTest::newRow("one valid character") << "7" << true;
    QTest::newRow("one invalid character") << "_" << false;
    // An empty value is rejected, while a value made only of spaces passes. See
    // blankValueDrawsNoBars.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("accented letter") << QString::fromUtf8("JOÃO") << false;
    QTest::newRow("accented letter at end") << QString::fromUtf8("123é") << false;
    QTest::newRow("underscore inside") << "123_456" << false;
    QTest::newRow("comma") << "1,5" << false;
    QTest::newRow("hash") << "#12" << false;
    QTest::newRow("tab") << "12\t3" << false;
}

void TestCode39::validity()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(code39::isValid(value), valid);
}

void TestCode39::symbolText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("framed");

    // Framing adds an asterisk only at the ends that lack one, and leaves case and spaces as they
    // are.
    QTest::newRow("plain") << "123" << "*123*";
    QTest::newRow("start given") << "*123" << "*123*";
    QTest::newRow("stop given") << "123*" << "*123*";
    QTest::newRow("both given") << "*123*" << "*123*";
    // A value made only of asterisks is kept as it is, so "*" stays a single character, 102 pixels
    // wide at 600 dpi in symbolSizes.
    QTest::newRow("asterisk alone is one character") << "*" << "*";
    QTest::newRow("two asterisks") << "**" << "**";
    QTest::newRow("lower case kept") << "ab" << "*ab*";
    QTest::newRow("spaces kept") << " 1 " << "* 1 *";
}

void TestCode39::symbolText()
{
    QFETCH(QString, value);
    QFETCH(QString, framed);
    QCOMPARE(code39::symbolText(value), framed);
}

void TestCode39::everyPatternHasThreeWideOfNine()
{
    // The character set has 44 characters: 36 digits and capital letters, plus "-. $/+%*".
    const QString set = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
    QSet<QString> seen;
    for (QChar c : set) {
        const std::string_view p = code39::pattern(c);
        QCOMPARE(p.size(), size_t(9));
        QCOMPARE(std::count(p.begin(), p.end(), 'w'), 3);
        seen.insert(QString::fromLatin1(p.data(), qsizetype(p.size())));
    }
    // Equal counts mean no two characters share a pattern.
    QCOMPARE(seen.size(), set.size());
    // A character outside the set yields an empty pattern rather than a wrong one.
    QVERIFY(code39::pattern(u'_').empty());
    QVERIFY(code39::pattern(QChar(0xE9)).empty());
}

void TestCode39::barsMatchIndependentEncoder_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("dump");

    // Hex dumps printed by zint 2.11.1 (`zint -b 8 -d VALUE --dump`): modules of a 2:1 symbol
    // with one-module gaps, start and stop characters included, up to a whole number of hex digits.
    QTest::newRow("personal tax number") << "123.456.789-09"
        << "96 D6 95 AC AD B2 AC AD 53 5B 4D 56 6A CA D5 2D B4 B5 65 A9 "
           "5B 53 6A CB 52 DA";
    QTest::newRow("company tax number") << "12.345.678/0001-95"
        << "96 D6 95 AC AD 95 AD 95 53 5B 4D 59 5A B3 55 2D B4 B5 25 2A "
           "6D 53 6A 9B 5A 56 95 B5 96 B4 D5 2D A";
    QTest::newRow("whole character set") << "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"
        << "96 D5 36 B4 AD 65 6D 95 53 5B 4D 56 6A A5 B6 96 AC B5 A9 6B "
           "4B 6D 2A B2 DA CA B6 55 4D B5 35 69 AA CD 6A 9A D4 DB 52 AD "
           "36 B4 AD A5 56 6D 59 5A CA B6 59 56 9A B6 6A A5 AD 96 A9 B5 "
           "4A DB 2B 53 5A 92 54 94 A5 25 49 29 6D";
}

void TestCode39::barsMatchIndependentEncoder()
{
    QFETCH(QString, value);
    QFETCH(QString, dump);
    // The value is framed first because the dump includes the start and stop characters.
    const QString ours = modules(code39::symbolText(value));
    // Only as many bits are compared as our symbol has, because the dump's last digit may carry
    // padding.
    QCOMPARE(ours, bitsFromHexDump(dump, int(ours.size())));
}

void TestCode39::lowerCaseEncodesCapitals()
{
    const code39::ElementWidths widths = code39::elementWidths(600);
    // Lower-case letters draw the same bars as their capitals.
    QCOMPARE(code39::bars(QStringLiteral("*abc-xyz*"), widths), code39::bars(QStringLiteral("*ABC-XYZ*"), widths));
    const Code39Symbol symbol = Code39Symbol::compute(QStringLiteral("abc"), 600, 96);
    // The symbol's text keeps the value as it was typed, not upper-cased.
    QCOMPARE(symbol.text, QStringLiteral("abc"));
}

void TestCode39::elementWidths_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("gap");

    // Narrow is dpi / 100 pixels, wide is three and the gap two of those, each rounded on its own.
    // At 600 dpi that gives 6, 18 and 12.
    QTest::newRow("600 dpi") << 600 << 6 << 18 << 12;
    QTest::newRow("300 dpi") << 300 << 3 << 9 << 6;
    QTest::newRow("1200 dpi") << 1200 << 12 << 36 << 24;
    // 1.5 and 4.5 pixels: halves go to the even neighbour.
    QTest::newRow("150 dpi, halves to even") << 150 << 2 << 4 << 3;
    // At 96 dpi, 0.96, 2.88 and 1.92 pixels round to 1, 3 and 2.
    QTest::newRow("96 dpi") << 96 << 1 << 3 << 2;
}

void TestCode39::elementWidths()
{
    QFETCH(int, dpi);
    QFETCH(int, narrow);
    QFETCH(int, wide);
    QFETCH(int, gap);
    const code39::ElementWidths widths = code39::elementWidths(dpi);
    QCOMPARE(widths.narrow, narrow);
    QCOMPARE(widths.wide, wide);
    QCOMPARE(widths.gap, gap);
}

void TestCode39::symbolSizes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("printerDpi");
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("boxWidth");

    // 16 characters of 102 pixels; round(round(65.28) * 0.25) = 16 points, and 14 "0"s of
    // 80 pixels fit the 1632 pixels. The box is the stored design width, 69.088 mm.
    QTest::newRow("personal number, 600 dpi, 100 %") << "123.456.789-09" << 600 << 96 << 1632 << 408 << 16 << 69088;
    // round(81.6) * 0.25 = 20.5, which goes to the even 20.
    QTest::newRow("company number, 600 dpi, 100 %") << "12.345.678/0001-95" << 600 << 96 << 2040 << 510 << 20 << 86360;
    // A screen of 120 dpi is 125 % of 96, which scales only the point size. Bars and box stay the
    // same.
    QTest::newRow("personal number, 600 dpi, 125 %") << "123.456.789-09" << 600 << 120 << 1632 << 408 << 20 << 69088;
    // Starts at round(25.5) = 26 points; 18 "0"s of Liberation Mono (0.6 em) are wider than
    // 2040 pixels down to 22 points (18 x 110 = 1980).
    QTest::newRow("company number, 600 dpi, 125 %, text shrinks") << "12.345.678/0001-95" << 600 << 120 << 2040 << 510 << 22 << 86360;
    // 30 characters: starts at 33 points and shrinks until 30 x 5P pixels fit 3264.
    QTest::newRow("long value, text shrinks") << "123456789012345678901234567890" << 600 << 96 << 3264 << 816 << 21 << 138176;
    // At 300 dpi a character is 6 × 3 + 3 × 9 + 6 = 51 pixels, so 16 characters give 816 pixels.
    // That is still 2.72 inches, 69.088 mm.
    QTest::newRow("personal number, 300 dpi") << "123.456.789-09" << 300 << 96 << 816 << 204 << 16 << 69088;
    // 102 / 4 = 25.5 rounds to the even 26, and round(4.08) × 0.25 = 1 point.
    QTest::newRow("asterisk alone") << "*" << 600 << 96 << 102 << 26 << 1 << 4318;
    // 510 / 4 = 127.5 rounds to 128, round(20.4) × 0.25 = 5 points, and 510 / 600 inch is 21.59
    // mm.
    QTest::newRow("start and stop given") << "*123*" << 600 << 96 << 510 << 128 << 5 << 21590;
}

void TestCode39::symbolSizes()
{
    QFETCH(QString, value);
    QFETCH(int, printerDpi);
    QFETCH(int, screenDpi);
    QFETCH(int, width);
    QFETCH(int, barHeight);
    QFETCH(int, pointSize);
    QFETCH(int, boxWidth);

    const Code39Symbol symbol = Code39Symbol::compute(value, printerDpi, screenDpi);
    QCOMPARE(symbol.width, width);
    QCOMPARE(symbol.barHeight, barHeight);
    QCOMPARE(symbol.textPointSize, pointSize);
    QCOMPARE(symbol.text, value);
    QVERIFY(!symbol.bars.isEmpty());
    QCOMPARE(symbol.bars.front().x, 0); // no quiet zone: the first bar is the left edge
    const code39::Bar last = symbol.bars.back();
    // The width includes the gap after the last character, and each character ends in a bar. The
    // personal number's last bar therefore ends at 1632 − 12 = 1620.
    QCOMPARE(last.x + last.width + code39::elementWidths(printerDpi).gap, width);

    BarCodeElement element(kDesignBox);
    // Layout returns the symbol when the value is valid, and resizes the box to the symbol's
    // physical width at the printer's resolution.
    QVERIFY(element.layout(value, printerDpi, screenDpi));
    QCOMPARE(element.box().width(), boxWidth);
    QCOMPARE(element.box().topLeft(), kDesignBox.topLeft());
}

void TestCode39::textCellHeightSetsBoxHeight()
{
    // Liberation Mono at 16 points and 600 dpi: ascent 111 + descent 40 pixels. The box is
    // 408 + 151 + 37 = 596 pixels, 25.231 mm.
    const Code39Symbol symbol = Code39Symbol::compute(QStringLiteral("123.456.789-09"), 600, 96);
    QCOMPARE(symbol.textHeight, 151);
    QCOMPARE(symbol.totalHeight(), 596);
    BarCodeElement element(kDesignBox);
    element.layout(QStringLiteral("123.456.789-09"), 600, 96);
    // Height converts the same way as width: 596 / 600 × 25.4 mm = 25.2307 mm, stored as 25 231.
    QCOMPARE(element.box().height(), 25231);
}

void TestCode39::blankValueDrawsNoBars()
{
    BarCodeElement element(kDesignBox);
    // A value of spaces only is valid, so a symbol comes back, but it has no bars and the box
    // shrinks to zero width.
    const std::optional<Code39Symbol> symbol = element.layout(QStringLiteral("   "), 600, 96);
    QVERIFY(symbol);
    QVERIFY(symbol->bars.isEmpty());
    QCOMPARE(symbol->width, 0);
    QCOMPARE(symbol->barHeight, 5);
    QCOMPARE(element.box().width(), 0);
    QCOMPARE(symbol->text, QStringLiteral("   "));
}

void TestCode39::elementRemembersAcrossCoupons()
{
    BarCodeElement element(kDesignBox);
    // Before any layout, the box is the design box and there is no value.
    QCOMPARE(element.box(), kDesignBox);
    QVERIFY(!element.value());

    QVERIFY(element.layout(QStringLiteral("12.345.678/0001-95"), 600, 96));
    QCOMPARE(element.box().width(), 86360);
    const QRect companyBox = element.box();

    // An invalid value draws nothing and leaves the box as the last valid symbol made it.
    QVERIFY(!element.layout(QStringLiteral("123_456"), 600, 96));
    QVERIFY(!element.isValid());
    QCOMPARE(element.box(), companyBox);
    // A null string is rejected in the same way and also keeps the company box.
    QVERIFY(!element.layout(QString(), 600, 96));
    QCOMPARE(element.box(), companyBox);

    const std::optional<Code39Symbol> personal = element.layout(QStringLiteral("123.456.789-09"), 600, 96);
    QVERIFY(personal);
    QCOMPARE(personal->text, QStringLiteral("123.456.789-09"));
    QCOMPARE(element.box().width(), 69088);
    QCOMPARE(element.value(), std::optional<QString>(QStringLiteral("123.456.789-09")));

    // Laying out the same value again gives equal bars and the same box.
    const std::optional<Code39Symbol> again = element.layout(QStringLiteral("123.456.789-09"), 600, 96);
    QVERIFY(again);
    QCOMPARE(again->bars, personal->bars);
    QCOMPARE(element.box().width(), 69088);
}

void TestCode39::elementRecomputesForAnotherPrinter()
{
    BarCodeElement element(kDesignBox);
    element.layout(QStringLiteral("123.456.789-09"), 600, 96);
    // The same value on a 300 dpi printer gives new pixel sizes, 816 wide, at the same physical
    // size, so the box width does not change.
    const std::optional<Code39Symbol> symbol = element.layout(QStringLiteral("123.456.789-09"), 300, 96);
    QVERIFY(symbol);
    QCOMPARE(symbol->resolution, 300);
    QCOMPARE(symbol->width, 816);
    QCOMPARE(element.box().width(), 69088);
}

QTEST_MAIN(TestCode39)
#include "tst_code39.moc"
