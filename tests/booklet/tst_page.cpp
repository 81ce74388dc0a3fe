// The page model's binary form, which the preview keeps on disk, and its text lines, which the
// text search reads.
#include "booklet/report/Page.h"

#include <QTest>

namespace {

Page samplePage()
{
    Page page;
    page.paperSize = QSize(210000, 297000);
    page.margins = QMargins(6350, 6350, 6350, 6350);
    page.commands.append(PictureCommand{QStringLiteral(":/booklet/logo.png"), QRect(10848, 8202, 25753, 17463)});
    page.commands.append(TextCommand{QString::fromUtf8("Carnê de pagamento"), QStringLiteral("Arial"), 14, false,
                                     QColor(0, 0, 255), QRect(38365, 8202, 47096, 5821),
                                     TextCommand::Alignment::Left, false});
    page.commands.append(TextCommand{QStringLiteral("R$1.234,50"), QStringLiteral("Arial"), 14, true, QColor(Qt::black),
                                     QRect(170745, 8202, 29281, 7408), TextCommand::Alignment::Right, true});
    page.commands.append(TextCommand{QString(), QStringLiteral("Arial"), 12, false, QColor(Qt::black),
                                     QRect(96573, 34131, 103717, 4763), TextCommand::Alignment::Left, true});
    page.commands.append(LineCommand{QRect(10054, 57150, 193940, 2646), 0.75, true, QColor(Qt::black)});
    page.commands.append(BarCodeCommand{QRect(10054, 34131, 69088, 25231), 600,
                                        {{0, 6}, {18, 18}, {42, 6}}, 408, QStringLiteral(" 123.456.789-09 "),
                                        QStringLiteral("Courier New"), 16, QColor(Qt::black)});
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
    QVERIFY(*back == page);
    QCOMPARE(back->toBinary(), page.toBinary());
}

void TestPage::unreadableDataGivesNoPage_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = samplePage().toBinary();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << good.left(good.size() - 3);
    QTest::newRow("trailing bytes") << good + QByteArray("x");
    QByteArray otherVersion = good;
    otherVersion[5] = char(2); // the version follows the four-byte magic number
    QTest::newRow("another format version") << otherVersion;
    QTest::newRow("not a page") << QByteArray("%PDF-1.4 something else entirely");
}

void TestPage::unreadableDataGivesNoPage()
{
    QFETCH(QByteArray, data);
    QVERIFY(!Page::fromBinary(data));
}

void TestPage::textLinesFollowDrawingOrder()
{
    const QStringList expected{QString::fromUtf8("Carnê de pagamento"), QStringLiteral("R$1.234,50"),
                               QStringLiteral(" 123.456.789-09 "), QStringLiteral("   ")};
    QCOMPARE(samplePage().textLines(), expected);
}

QTEST_MAIN(TestPage)
#include "tst_page.moc"
