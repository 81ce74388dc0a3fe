// The page model's binary form, which the preview keeps on disk, and its text lines, which the
// text search reads.
#include "booklet/report/Page.h"

#include <QTest>

#include <cmath>

namespace {

Page samplePage()
{
    // Sizes are in thousandths of a millimetre, so this is 210 × 297 mm paper with 6.35 mm
    // margins.
    Page page;
    page.paperSize = QSize(210000, 297000);
    page.margins = QMargins(6350, 6350, 6350, 6350);
    page.commands.append(PictureCommand{QStringLiteral(":/booklet/logo.png"), QRect(10848, 8202, 25753, 17463)});
    page.commands.append(TextCommand{QString::fromUtf8("Carnê de pagamento"), QStringLiteral("Arial"), 14, false,
                                     QColor(0, 0, 255), QRect(38365, 8202, 47096, 5821),
                                     TextCommand::Alignment::Left, false});
    page.commands.append(TextCommand{QStringLiteral("R$1.234,50"), QStringLiteral("Arial"), 14, true, QColor(Qt::black),
                                     QRect(170745, 8202, 29281, 7408), TextCommand::Alignment::Right, true});
    // A text command with empty text, which the text search skips.
    page.commands.append(TextCommand{QString(), QStringLiteral("Arial"), 12, false, QColor(Qt::black),
                                     QRect(96573, 34131, 103717, 4763), TextCommand::Alignment::Left, true});
    page.commands.append(LineCommand{QRect(10054, 57150, 193940, 2646), 0.75, true, QColor(Qt::black)});
    // The box matches the personal number's bar-code element at 600 dpi: 69.088 × 25.231 mm with
    // bar height 408.
    page.commands.append(BarCodeCommand{QRect(10054, 34131, 69088, 25231), 600,
                                        {{0, 6}, {18, 18}, {42, 6}}, 408, QStringLiteral(" 123.456.789-09 "),
                                        QStringLiteral("Courier New"), 16, QColor(Qt::black)});
    // A blank bar code with no bars, a zero-size box and a negative x must still read back
    // unchanged.
    page.commands.append(BarCodeCommand{QRect(-5, 0, 0, 0), 300, {}, 5, QStringLiteral("   "),
                                        QStringLiteral("Courier New"), 1, QColor(Qt::black)});
    return page;
}

} // namespace

class TestPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsEveryCommand_data();
    void roundTripKeepsEveryCommand();
    void unreadableDataGivesNoPage_data();
    void unreadableDataGivesNoPage();
    void valuesNoReportMakesGiveNoPage_data();
    void valuesNoReportMakesGiveNoPage();
    void textLinesFollowDrawingOrder();
};

void TestPage::roundTripKeepsEveryCommand_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("every kind of command") << samplePage();
    Page blank;
    blank.paperSize = QSize(210000, 297000);
    blank.margins = QMargins(6350, 6350, 6350, 6350);
    QTest::newRow("blank page") << blank;
}

void TestPage::roundTripKeepsEveryCommand()
{
    QFETCH(Page, page);
    const std::optional<Page> back = Page::fromBinary(page.toBinary());
    QVERIFY(back);
    // Reading back must give an equal page, and writing that page again must give the same bytes.
    QVERIFY(*back == page);
    QCOMPARE(back->toBinary(), page.toBinary());
}

void TestPage::unreadableDataGivesNoPage_data()
{
    QTest::addColumn<QByteArray>("data");
    // Each row damages this valid form of the sample page in one way.
    const QByteArray good = samplePage().toBinary();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << good.left(good.size() - 3);
    QTest::newRow("trailing bytes") << good + QByteArray("x");
    QByteArray otherVersion = good;
    otherVersion[5] = char(2); // the version follows the four-byte magic number
    QTest::newRow("another format version") << otherVersion;
    QTest::newRow("not a page") << QByteArray("%PDF-1.4 something else entirely");
    // A line's colour is the last thing written: its kind, then five 16-bit numbers.
    Page line;
    line.commands.append(LineCommand{QRect(1000, 1000, 5000, 0), 1, false, QColor(Qt::black)});
    QByteArray unknownColour = line.toBinary();
    // The colour's kind is the one byte before its last ten bytes (5 × 2). The value 58 matches no
    // known kind.
    unknownColour[unknownColour.size() - 11] = char(58);
    QTest::newRow("colour of no known kind") << unknownColour;
}

void TestPage::unreadableDataGivesNoPage()
{
    QFETCH(QByteArray, data);
    // Any of these must give no page at all rather than a partial one.
    QVERIFY(!Page::fromBinary(data));
}

// A damaged page store can hold well-formed pages with values that the painter would choke on or
// that point outside the program.
void TestPage::valuesNoReportMakesGiveNoPage_data()
{
    QTest::addColumn<Page>("page");
    // Each row appends one bad command to an otherwise valid sample page, so only that command can
    // cause the rejection.
    const auto with = [](PageCommand command) {
        Page page = samplePage();
        page.commands.append(std::move(command));
        return page;
    };
    const QColor black(Qt::black);
    const QRect box(10000, 10000, 5000, 5000);
    // Only pictures from the program's resources, paths starting ":/", are accepted.
    QTest::newRow("picture from a file on disk") << with(PictureCommand{QStringLiteral("/etc/passwd"), box});
    // Ten metres is 10 000 000 thousandths of a millimetre, and this box is one over.
    QTest::newRow("box wider than ten metres") << with(PictureCommand{QStringLiteral(":/booklet/logo.png"),
                                                                      QRect(0, 0, 10'000'001, 10)});
    QTest::newRow("box of negative width") << with(LineCommand{QRect(1000, 1000, -5, 10), 1, false, black});
    // Right and left this far apart overflow QRect's own width.
    QRect overflowing;
    // QRect's width is right − left + 1, here about 4 000 000 001, which does not fit in an int.
    overflowing.setCoords(-2'000'000'000, 0, 2'000'000'000, 10);
    QTest::newRow("box whose width overflows") << with(LineCommand{overflowing, 1, false, black});
    QTest::newRow("corner far off the paper") << with(LineCommand{QRect(2'000'000'000, 0, 10, 10), 1, false, black});
    QTest::newRow("line thousands of points thick") << with(LineCommand{box, 5000, false, black});
    QTest::newRow("line weight not a number") << with(LineCommand{box, std::nan(""), false, black});
    QTest::newRow("text at a million points")
        << with(TextCommand{QStringLiteral("x"), QStringLiteral("Arial"), 1'000'000, false, black, box,
                            TextCommand::Alignment::Left, true});
    QTest::newRow("bar code at no resolution")
        << with(BarCodeCommand{box, 0, {{0, 6}}, 408, QStringLiteral("1"), QStringLiteral("Courier New"), 16, black});
    QTest::newRow("bar of negative width")
        << with(BarCodeCommand{box, 600, {{0, -6}}, 408, QStringLiteral("1"), QStringLiteral("Courier New"), 16, black});
    // Its components are stored as floating point, so a damaged one may not even be a number.
    QTest::newRow("extended colour") << with(BarCodeCommand{box, 600, {{0, 6}}, 408, QStringLiteral("1"),
                                                            QStringLiteral("Courier New"), 16,
                                                            QColor::fromRgbF(2.0f, 0, 0)});
    Page hugePaper = samplePage();
    hugePaper.paperSize = QSize(10'000'001, 297000);
    QTest::newRow("paper wider than ten metres") << hugePaper;
}

void TestPage::valuesNoReportMakesGiveNoPage()
{
    QFETCH(Page, page);
    // Writing does not check values; reading rejects them.
    QVERIFY(!Page::fromBinary(page.toBinary()));
}

void TestPage::textLinesFollowDrawingOrder()
{
    const QStringList expected{QString::fromUtf8("Carnê de pagamento"), QStringLiteral("R$1.234,50"),
                               QStringLiteral(" 123.456.789-09 "), QStringLiteral("   ")};
    // Only text and bar-code commands give lines, in command order. Empty text is skipped, while
    // text of spaces is kept untrimmed.
    QCOMPARE(samplePage().textLines(), expected);
}

QTEST_MAIN(TestPage)
#include "tst_page.moc"
