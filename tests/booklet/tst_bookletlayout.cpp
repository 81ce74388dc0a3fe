// The booklet's pages as the engine lays them out: coupons per page, every element of the coupon
// at its place with its font, colour and text, the bar code element across coupons and runs, and
// the walk over the installment rows.
#include "MemoryBooklet.h"
#include "PageCommands.h"

#include "booklet/report/BookletReport.h"
#include "booklet/report/ReportError.h"
#include "regional/Decimal.h"
#include "support/ErrorText.h"

#include <QDate>
#include <QTest>

namespace {

// Each coupon starts 54769 below the one before (61119 − 6350), five to a page; the first top
// equals the page's top margin.
const QList<int> kCouponTops{6350, 61119, 115888, 170657, 225426};
constexpr int kLeftMargin = 6350;
// A coupon with a bar code has the logo at index 0, the title at 1, texts at 2 to 9 and 12 to 17,
// the bar code at 10 and the cutting line at 11: 15 texts in all.
constexpr int kCommandsPerCoupon = 18;

// The top of each coupon on a page, read from its logo.
QList<int> couponTops(const Page &page)
{
    QList<int> tops;
    for (const PictureCommand &picture : commandsOf<PictureCommand>(page))
        tops.append(picture.box.top() - 1852);
    return tops;
}

} // namespace

class TestBookletLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAndCouponTops_data();
    void pagesAndCouponTops();
    void noRowsGiveOneBlankPage();
    void everyElementAtItsPlace_data();
    void everyElementAtItsPlace();
    void titleBoxTakesItsTextSize();
    void logoAndCuttingLine();
    void barCodeUnderTheLogo();
    void invalidTaxNumberLeavesOnlyTheBarCodeOut_data();
    void invalidTaxNumberLeavesOnlyTheBarCodeOut();
    void barCodeBoxCarriesOverRuns();
    void missingClientRecordPrintsEmptyClientTexts();
    void nullValuesPrintEmpty();
    void walkLeavesInstallmentsAtTheirEndAndClientInPlace();
    void secondRunGivesTheSamePages();
    void pagesComeOneAtATime();
    void openFailureNamesThePipeline();
    void producedPageSurvivesItsBinaryForm();
};

void TestBookletLayout::pagesAndCouponTops_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<QList<int>>>("tops");

    // Each row gives, per page, the expected coupon tops: pages of five, then a last page with the
    // rest; eleven rows give 5, 5 and 1.
    QTest::newRow("one row: one coupon at the top") << 1 << QList<QList<int>>{kCouponTops.mid(0, 1)};
    QTest::newRow("five rows fill one page") << 5 << QList<QList<int>>{kCouponTops};
    QTest::newRow("six rows: the sixth at the top of page 2") << 6 << QList<QList<int>>{kCouponTops, kCouponTops.mid(0, 1)};
    QTest::newRow("eleven rows: three pages") << 11 << QList<QList<int>>{kCouponTops, kCouponTops, kCouponTops.mid(0, 1)};
    // Ten rows fill page 2 exactly, and no empty page follows a full one.
    QTest::newRow("ten rows: two full pages, no empty third") << 10 << QList<QList<int>>{kCouponTops, kCouponTops};
}

void TestBookletLayout::pagesAndCouponTops()
{
    QFETCH(int, rows);
    QFETCH(QList<QList<int>>, tops);

    MemoryBooklet booklet(rows);
    const QList<Page> pages = booklet.pages();
    QCOMPARE(pages.size(), tops.size());
    for (int i = 0; i < pages.size(); ++i) {
        // 210000 by 297000 thousandths of a millimetre is A4; the 6350 margins put the first
        // coupon's top at 6350.
        QCOMPARE(pages[i].paperSize, QSize(210000, 297000));
        QCOMPARE(pages[i].margins, QMargins(6350, 6350, 6350, 6350));
        QCOMPARE(couponTops(pages[i]), tops[i]);
    }
    // Coupons follow the rows' order.
    QStringList descriptions;
    // Only the descriptions start with MENSALIDADE, so their count equals the rows and the last
    // one names the last row.
    for (const Page &page : pages)
        for (const TextCommand &text : commandsOf<TextCommand>(page))
            if (text.text.startsWith(QStringLiteral("MENSALIDADE")))
                descriptions.append(text.text);
    QCOMPARE(descriptions.size(), rows);
    QCOMPARE(descriptions.back(), QStringLiteral("MENSALIDADE - Parc.: %1 de %1").arg(rows));
}

void TestBookletLayout::noRowsGiveOneBlankPage()
{
    // With zero rows MemoryRecordSource starts at eof, yet the run still yields one empty A4 page.
    MemoryBooklet booklet(0);
    const QList<Page> pages = booklet.pages();
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].commands.isEmpty());
    QCOMPARE(pages[0].paperSize, QSize(210000, 297000));
}

void TestBookletLayout::everyElementAtItsPlace_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("box"); // in the coupon
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<TextCommand::Alignment>("alignment");

    const QColor black(Qt::black);
    const auto left = TextCommand::Alignment::Left;
    // The coupon of the second installment row, whose due date is a month after the first's.
    QTest::newRow("ppLabel2 Vencimento:") << 2 << QRect(89959, 1852, 28399, 6526) << "Vencimento:" << 14 << false << black << left;
    QTest::newRow("ppDBText1 DATA") << 3 << QRect(119592, 1852, 25135, 6526) << "05/04/2025" << 14 << true << black << left;
    QTest::newRow("ppLabel3 R$ :") << 4 << QRect(153988, 1852, 9260, 7408) << "R$ :" << 14 << false << black << left;
    // VALOR is the only right-aligned element in this table; 1234.50 in Brazilian form is
    // R$1.234,50.
    QTest::newRow("ppDBText2 VALOR, right-aligned") << 5 << QRect(164395, 1852, 29281, 7408) << "R$1.234,50" << 14 << true << black << TextCommand::Alignment::Right;
    QTest::newRow("ppLabel4 Código:") << 6 << QRect(32015, 10848, 15610, 4763) << "Código:" << 12 << false << black << left;
    QTest::newRow("ppDBText3 IDCLIENTE") << 7 << QRect(49213, 10848, 12435, 4763) << "7" << 12 << true << black << left;
    QTest::newRow("ppLabel5 Descrição/Instrução:") << 8 << QRect(4498, 19844, 39688, 4763) << "Descrição/Instrução:" << 12 << false << black << left;
    QTest::newRow("ppDBText4 DESCRICAO") << 9 << QRect(45773, 19844, 149490, 4763) << "MENSALIDADE - Parc.: 2 de 6" << 12 << true << black << left;
    // Indices 10 and 11, the bar code and the cutting line, are not texts and are checked in their
    // own tests.
    QTest::newRow("ppLabel6 Sacado:") << 12 << QRect(73290, 27781, 16140, 4763) << "Sacado:" << 12 << false << black << left;
    // The client texts and NPARCELAS are not bold, unlike the installment fields before them.
    QTest::newRow("ppDBText5 NOME") << 13 << QRect(90223, 27781, 103717, 4763) << "MARIA DA SILVA" << 12 << false << black << left;
    QTest::newRow("ppLabel7 CPF/CNPJ:") << 14 << QRect(73290, 34131, 23283, 4763) << "CPF/CNPJ:" << 12 << false << black << left;
    QTest::newRow("ppDBText6 CPF_CNPJ") << 15 << QRect(98425, 34131, 30956, 4763) << "123.456.789-09" << 12 << false << black << left;
    QTest::newRow("ppLabel8 Parcela:") << 16 << QRect(73290, 41010, 19579, 4498) << "Parcela:" << 12 << false << black << left;
    QTest::newRow("ppDBText7 NPARCELAS") << 17 << QRect(93398, 41010, 11377, 4498) << "2" << 12 << false << black << left;
}

void TestBookletLayout::everyElementAtItsPlace()
{
    QFETCH(int, index);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(TextCommand::Alignment, alignment);

    MemoryBooklet booklet(6);
    const Page page = booklet.pages().front();
    // Six rows fill page 1 with five coupons, each with its bar code, so 5 × 18 = 90 commands.
    QCOMPARE(page.commands.size(), 5 * kCommandsPerCoupon);
    // Skipping one coupon's 18 commands reaches the second coupon, whose boxes are the designed
    // ones shifted by the left margin and 61119.
    const auto *command = std::get_if<TextCommand>(&page.commands[kCommandsPerCoupon + index]);
    QVERIFY(command);
    QCOMPARE(command->box, box.translated(kLeftMargin, kCouponTops[1]));
    QCOMPARE(command->text, text);
    QCOMPARE(command->fontFamily, QStringLiteral("Arial"));
    QCOMPARE(command->pointSize, pointSize);
    QCOMPARE(command->bold, bold);
    QCOMPARE(command->colour, colour);
    QCOMPARE(command->alignment, alignment);
    // These elements clip to their boxes, unlike the title, which titleBoxTakesItsTextSize checks
    // is not clipped.
    QVERIFY(command->clipped);
}

void TestBookletLayout::titleBoxTakesItsTextSize()
{
    MemoryBooklet booklet(1);
    const Page page = booklet.pages().front();
    // The title is the first coupon's second command; its box is sized from its text, so only its
    // top-left is exact: (6350 + 32015, 6350 + 1852) = (38365, 8202).
    const auto *title = std::get_if<TextCommand>(&page.commands[1]);
    QVERIFY(title);
    QCOMPARE(title->text, QStringLiteral("Carnê de pagamento"));
    QCOMPARE(title->colour, QColor(0, 0, 255));
    QCOMPARE(title->pointSize, 14);
    QVERIFY(!title->bold);
    QVERIFY(!title->clipped);
    QCOMPARE(title->box.topLeft(), QPoint(kLeftMargin + 32015, 6350 + 1852));
    // Liberation Sans has Arial's widths: the text is about as wide as the designed box.
    QVERIFY2(qAbs(title->box.width() - 47096) < 1500, qPrintable(QString::number(title->box.width())));
    // The height is checked only within a range, since it comes from the installed font's metrics.
    QVERIFY2(title->box.height() > 4500 && title->box.height() < 6500, qPrintable(QString::number(title->box.height())));
}

void TestBookletLayout::logoAndCuttingLine()
{
    MemoryBooklet booklet(2);
    const Page page = booklet.pages().front();
    const auto *logo = std::get_if<PictureCommand>(&page.commands[kCommandsPerCoupon + 0]);
    QVERIFY(logo);
    // Translated like the texts: left edge 6350 + 4498 = 10848, top 61119 + 1852 = 62971.
    QCOMPARE(logo->box, QRect(4498, 1852, 25753, 17463).translated(kLeftMargin, kCouponTops[1]));
    QCOMPARE(logo->picture, QStringLiteral(":/booklet/logo.png"));
    const QImage picture(logo->picture);
    QCOMPARE(picture.size(), QSize(220, 197));
    QVERIFY(picture.hasAlphaChannel());

    const auto *line = std::get_if<LineCommand>(&page.commands[kCommandsPerCoupon + 11]);
    QVERIFY(line);
    // The cutting line runs from 3704 to 3704 + 193940 = 197644 across the coupon, 50800 below its
    // top.
    QCOMPARE(line->box, QRect(3704, 50800, 193940, 2646).translated(kLeftMargin, kCouponTops[1]));
    QVERIFY(line->dotted);
    QCOMPARE(line->weight, 0.75);
    QCOMPARE(line->colour, QColor(Qt::black));
}

void TestBookletLayout::barCodeUnderTheLogo()
{
    MemoryBooklet booklet(2);
    const Page page = booklet.pages().front();
    // Index 10 of the second coupon; its top-left follows the designed box, its width the symbol
    // made for this tax number.
    const auto *barCode = std::get_if<BarCodeCommand>(&page.commands[kCommandsPerCoupon + 10]);
    QVERIFY(barCode);
    // The symbol's own size from its anchor: 69.088 mm wide for a personal tax number.
    QCOMPARE(barCode->box.topLeft(), QPoint(kLeftMargin + 3704, kCouponTops[1] + 27781));
    QCOMPARE(barCode->box.width(), 69088);
    // 600 matches the printer resolution MemoryBooklet sets.
    QCOMPARE(barCode->resolution, 600);
    QCOMPARE(barCode->barHeight, 408);
    QCOMPARE(barCode->pointSize, 16);
    QCOMPARE(barCode->text, QStringLiteral("123.456.789-09"));
    QCOMPARE(barCode->fontFamily, QStringLiteral("Courier New"));
    QCOMPARE(barCode->colour, QColor(Qt::black));
}

void TestBookletLayout::invalidTaxNumberLeavesOnlyTheBarCodeOut_data()
{
    QTest::addColumn<QVariant>("taxNumber");
    QTest::addColumn<QString>("printed");

    // Values no symbol is made for: the underscore and the accented letter print as text but draw
    // no bar code; empty and null print an empty text.
    QTest::newRow("underscore") << QVariant(QStringLiteral("123_456")) << "123_456";
    QTest::newRow("accented letter") << QVariant(QStringLiteral("ISENTO É")) << "ISENTO É";
    QTest::newRow("empty") << QVariant(QString()) << "";
    QTest::newRow("null") << QVariant() << "";
}

void TestBookletLayout::invalidTaxNumberLeavesOnlyTheBarCodeOut()
{
    QFETCH(QVariant, taxNumber);
    QFETCH(QString, printed);

    MemoryBooklet booklet(3, taxNumber);
    const Page page = booklet.pages().front();
    QVERIFY(commandsOf<BarCodeCommand>(page).isEmpty());
    // Without the bar code each coupon has 17 commands: three coupons give 51, of which 45 are
    // texts, 15 per coupon.
    QCOMPARE(page.commands.size(), 3 * (kCommandsPerCoupon - 1));
    QCOMPARE(commandsOf<TextCommand>(page).size(), 3 * 15);
    const auto *number = std::get_if<TextCommand>(&page.commands[14]); // ppDBText6, one earlier
    QVERIFY(number);
    QCOMPARE(number->text, printed);
    // The installment fields still print for every coupon, down to the third.
    QVERIFY(page.textLines().contains(QStringLiteral("MENSALIDADE - Parc.: 3 de 3")));
}

void TestBookletLayout::barCodeBoxCarriesOverRuns()
{
    MemoryBooklet booklet(1, QStringLiteral("12.345.678/0001-95"));
    // The element's box starts as designed, 69088 wide; a company number's symbol widens it to
    // 86360, and that width stays on the element after the run.
    QCOMPARE(booklet.report->ppDBBarCode1().box(), QRect(3704, 27781, 69088, 24807)); // as designed
    booklet.pages();
    QCOMPARE(booklet.report->ppDBBarCode1().box().width(), 86360);

    // An invalid value draws nothing and leaves the box as the last valid symbol made it.
    booklet.clients->rows[0][QStringLiteral("CPF_CNPJ")] = QStringLiteral("12#34");
    QVERIFY(commandsOf<BarCodeCommand>(booklet.pages().front()).isEmpty());
    QCOMPARE(booklet.report->ppDBBarCode1().box().width(), 86360);
    QVERIFY(!booklet.report->ppDBBarCode1().isValid());

    // A valid personal number sizes the box back to 69088.
    booklet.clients->rows[0][QStringLiteral("CPF_CNPJ")] = QStringLiteral("123.456.789-09");
    const QList<BarCodeCommand> barCodes = commandsOf<BarCodeCommand>(booklet.pages().front());
    QCOMPARE(barCodes.size(), 1);
    QCOMPARE(barCodes[0].box.width(), 69088);
}

void TestBookletLayout::missingClientRecordPrintsEmptyClientTexts()
{
    MemoryBooklet booklet(2);
    // With no client rows, value() reads at row -1 and returns an empty QVariant, so the client
    // texts print empty and no bar code is drawn.
    booklet.clients->rows.clear();
    const Page page = booklet.pages().front();
    QVERIFY(commandsOf<BarCodeCommand>(page).isEmpty());
    // Without the bar code, NOME and CPF_CNPJ sit at 12 and 14 instead of 13 and 15; DESCRICAO,
    // before the bar code, stays at 9.
    const auto *name = std::get_if<TextCommand>(&page.commands[12]);      // ppDBText5
    const auto *number = std::get_if<TextCommand>(&page.commands[14]);    // ppDBText6
    const auto *description = std::get_if<TextCommand>(&page.commands[9]); // ppDBText4
    QVERIFY(name && number && description);
    QCOMPARE(name->text, QString());
    QCOMPARE(number->text, QString());
    QCOMPARE(description->text, QStringLiteral("MENSALIDADE - Parc.: 1 de 2"));
}

void TestBookletLayout::nullValuesPrintEmpty()
{
    MemoryBooklet booklet(1);
    MemoryRecordSource::Row &row = booklet.installments->rows[0];
    // A null date prints nothing; Decimal(-1200, 2) is −12.00, printed -R$12,00; a zero count and
    // the blanks around the description are kept.
    row[QStringLiteral("DATA")] = QVariant();
    row[QStringLiteral("VALOR")] = QVariant::fromValue(Decimal(-1200, 2));
    row[QStringLiteral("NPARCELAS")] = 0;
    row[QStringLiteral("DESCRICAO")] = QStringLiteral("  COM ESPAÇOS  ");
    const Page page = booklet.pages().front();
    const auto textAt = [&](int index) { return std::get<TextCommand>(page.commands[index]).text; };
    QCOMPARE(textAt(2), QStringLiteral("Vencimento:"));
    QCOMPARE(textAt(3), QString());
    QCOMPARE(textAt(5), QStringLiteral("-R$12,00"));
    QCOMPARE(textAt(9), QStringLiteral("  COM ESPAÇOS  "));
    // The tax number is valid here, so the bar code is present and NPARCELAS stays at 17.
    QCOMPARE(textAt(17), QStringLiteral("0"));
}

void TestBookletLayout::walkLeavesInstallmentsAtTheirEndAndClientInPlace()
{
    MemoryBooklet booklet(7);
    // Seven rows: the walk stops on the last row, index 6, with eof set by the next() that found
    // none after it; the client source is opened but never moved.
    booklet.pages();
    QVERIFY(booklet.installments->eof());
    QCOMPARE(booklet.installments->current, 6);
    QCOMPARE(booklet.clients->moves, 0);
}

void TestBookletLayout::secondRunGivesTheSamePages()
{
    MemoryBooklet booklet(1);
    const QList<Page> first = booklet.pages();
    // Each pages() call starts a new run, which begins from the first row even though the first
    // run left the cursor at eof.
    const QList<Page> second = booklet.pages();
    QCOMPARE(second.size(), 1);
    QVERIFY(second == first);
}

void TestBookletLayout::pagesComeOneAtATime()
{
    MemoryBooklet booklet(6);
    BookletRun run = booklet.report->start();
    QVERIFY(!run.isComplete());
    QVERIFY(run.nextPage());
    QCOMPARE(run.pageCount(), 1);
    QVERIFY(!run.isComplete());
    // The walk has gone past the five rows of page 1 and no further.
    QCOMPARE(booklet.installments->current, 5);
    QVERIFY(run.nextPage());
    QVERIFY(run.isComplete());
    QCOMPARE(run.pageCount(), 2);
    // Once the run is complete, nextPage yields no more pages.
    QVERIFY(!run.nextPage());
}

void TestBookletLayout::openFailureNamesThePipeline()
{
    MemoryBooklet booklet(2);
    // Only the client source fails at first, so the message names DBPipelineClientes between the
    // fixed header and the database's own text, each part separated by a blank line.
    booklet.clients->openFailure = QStringLiteral("[FireDAC][Phys][FB]Unable to complete network request to host \"localhost\".\n"
                                                  "-Failed to establish a connection.");
    QCOMPARE(errorOf<ReportError>([&] { booklet.report->start(); }),
             QStringLiteral("Não foi possível gerar o relatório.\n\nDBPipelineClientes: Não foi possível abrir a fonte de "
                            "dados.\n\n[FireDAC][Phys][FB]Unable to complete network request to host \"localhost\".\n"
                            "-Failed to establish a connection."));

    // Now both sources fail and the installment pipeline is the one named, so its failure is
    // reported ahead of the client source's.
    booklet.installments->openFailure = QStringLiteral("[FireDAC][Comp][Clnt]-507. Connection is not active");
    QCOMPARE(errorOf<ReportError>([&] { booklet.report->start(); }),
             QStringLiteral("Não foi possível gerar o relatório.\n\nDBPipelineParcelas: Não foi possível abrir a fonte de "
                            "dados.\n\n[FireDAC][Comp][Clnt]-507. Connection is not active"));
}

void TestBookletLayout::producedPageSurvivesItsBinaryForm()
{
    MemoryBooklet booklet(5);
    const Page page = booklet.pages().front();
    // A page of five coupons written to binary and read back compares equal, text lines included.
    const std::optional<Page> back = Page::fromBinary(page.toBinary());
    QVERIFY(back);
    QVERIFY(*back == page);
    QCOMPARE(back->textLines(), page.textLines());
}

QTEST_MAIN(TestBookletLayout)
#include "tst_bookletlayout.moc"
