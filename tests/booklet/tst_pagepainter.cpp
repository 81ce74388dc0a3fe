// The page painter on raster images: clipping, sizes at a resolution, the dotted line, the
// picture and the bars.
#include "booklet/barcode/Code39Symbol.h"
#include "booklet/render/PagePainter.h"
#include "booklet/report/Page.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives a white image whose dots per metre match dpi, so a painter on it reports that resolution:
// 150 dpi becomes 150 / 0.0254 = 5905.5, rounded to 5906 per metre.
QImage canvas(QSize size, int dpi)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

// The image reports deviceDpi while the painter is told dpi; 0 means both are dpi. A nonzero
// deviceDpi tests that sizes follow the dpi given, not the device's own.
QImage painted(const Page &page, QSize size, int dpi, int deviceDpi = 0)
{
    QImage image = canvas(size, deviceDpi ? deviceDpi : dpi);
    QPainter painter(&image);
    PagePainter().paint(painter, page, dpi);
    return image;
}

bool isInk(QRgb pixel)
{
    // Only gray levels below 160 count as ink, so light antialiased edge pixels do not widen the
    // measured bounds.
    return qGray(pixel) < 160;
}

// The smallest rectangle holding every dark pixel; empty when there is none.
QRect inkBounds(const QImage &image)
{
    // A null QRect united with a one-pixel rectangle becomes that rectangle, so the first dark
    // pixel starts the bounds.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

Page pageWith(PageCommand command)
{
    Page page;
    // Page sizes and boxes are in micrometres, as pixels() shows, so this is 210 by 297 mm.
    page.paperSize = QSize(210000, 297000);
    page.commands.append(std::move(command));
    return page;
}

TextCommand text(const QString &string, QRect box, TextCommand::Alignment alignment, bool clipped)
{
    return TextCommand{string, QStringLiteral("Arial"), 12, true, QColor(Qt::black), box, alignment, clipped};
}

constexpr int kDpi = 150;
// Micrometres to pixels at 25400 micrometres an inch: 10000 at 150 dpi is 10000 * 150 / 25400 =
// 59.06 pixels.
double pixels(int micrometres, double dpi = kDpi)
{
    return micrometres * dpi / 25400.0;
}

} // namespace

class TestPagePainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textInItsBox_data();
    void textInItsBox();
    void textSizeFollowsTheGivenResolution();
    void dottedLine_data();
    void dottedLine();
    void pictureFillsItsBox();
    void barsInPrinterPixels_data();
    void barsInPrinterPixels();
    void barCodeOnACoarseScreen_data();
    void barCodeOnACoarseScreen();
};

void TestPagePainter::textInItsBox_data()
{
    QTest::addColumn<QString>("string");
    QTest::addColumn<TextCommand::Alignment>("alignment");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<bool>("overflows");

    const QString longText = QStringLiteral("MENSALIDADE ESCOLAR DE MARÇO - Parc.: 3 de 12");
    QTest::newRow("left, too long: cut at the right edge") << longText << TextCommand::Alignment::Left << true << false;
    QTest::newRow("right, too long: cut at the left edge") << longText << TextCommand::Alignment::Right << true << false;
    QTest::newRow("left, fits") << QStringLiteral("12") << TextCommand::Alignment::Left << true << false;
    QTest::newRow("right, fits: ends at the right edge") << QStringLiteral("12") << TextCommand::Alignment::Right << true << false;
    QTest::newRow("unclipped runs past its box") << longText << TextCommand::Alignment::Left << false << true;
}

void TestPagePainter::textInItsBox()
{
    QFETCH(QString, string);
    QFETCH(TextCommand::Alignment, alignment);
    QFETCH(bool, clipped);
    QFETCH(bool, overflows);

    // At 150 dpi the box starts at about (59, 59) and is about 177 by 30 pixels; the 800-pixel
    // image leaves room for unclipped text to spill to the right.
    const QRect box(10000, 10000, 30000, 5000);
    const QImage image = painted(pageWith(text(string, box, alignment, clipped)), QSize(800, 200), kDpi);
    const QRect ink = inkBounds(image);
    const QRectF device(pixels(box.left()), pixels(box.top()), pixels(box.width()), pixels(box.height()));
    QVERIFY(!ink.isEmpty());

    // One pixel of slack above the box and six below it, because a line's first ink lies a little
    // below its top.
    QVERIFY2(ink.top() >= device.top() - 1 && ink.top() <= device.top() + 6, "the text line starts at the box's top");
    if (overflows) {
        // Unclipped text must reach more than 20 pixels past the box, far beyond the one-pixel
        // rounding slack used elsewhere.
        QVERIFY(ink.right() > device.right() + 20);
        return;
    }
    QVERIFY2(ink.left() >= device.left() - 1 && ink.right() <= device.right() + 1, "nothing is drawn outside the box");
    if (alignment == TextCommand::Alignment::Right)
        QVERIFY2(ink.right() >= device.right() - 4, "right-aligned text ends at the box's right edge");
    else
        QVERIFY2(ink.left() <= device.left() + 4, "left-aligned text starts at the box's left edge");
    // Only the long text is wide enough to reach the edge where it is cut; "12" ends well short of
    // it.
    if (string.size() > 10)
        QVERIFY2(ink.width() >= device.width() - 8, "a long text fills the box to the edge where it is cut");
}

void TestPagePainter::textSizeFollowsTheGivenResolution()
{
    // A device that reports 96 dpi, painted as 600 dpi, shows the text at the same size as a
    // device that reports 600 dpi.
    const Page page = pageWith(text(QStringLiteral("Vencimento:"), QRect(1000, 1000, 40000, 8000),
                                    TextCommand::Alignment::Left, true));
    // Both images are painted as 600 dpi; only the resolution the device reports differs, 600
    // against 96.
    const QRect atDeviceDpi = inkBounds(painted(page, QSize(1000, 220), 600));
    const QRect asked = inkBounds(painted(page, QSize(1000, 220), 600, 96));
    QVERIFY(qAbs(atDeviceDpi.width() - asked.width()) <= 2);
    QVERIFY(qAbs(atDeviceDpi.height() - asked.height()) <= 2);
    // 12 points at 600 dpi: capitals about 0.72 em = 72 pixels tall.
    QVERIFY(atDeviceDpi.height() > 60 && atDeviceDpi.height() < 110);
}

void TestPagePainter::dottedLine_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("thickness");

    // Thickness is 0.75 / 72 of an inch at each resolution: 96 gives exactly 1, 300 gives 3.125
    // and is cut to 3, and 600 gives 6.25 and is cut to 6.
    QTest::newRow("screen, 96 dpi") << 96 << 1;
    QTest::newRow("300 dpi") << 300 << 3;
    QTest::newRow("600 dpi") << 600 << 6;
    QTest::newRow("1200 dpi, 12.5 to the even 12") << 1200 << 12;
}

void TestPagePainter::dottedLine()
{
    QFETCH(int, dpi);
    QFETCH(int, thickness);

    // At 600 dpi the top is 0.1 * 600 = 60 pixels and the line ends before pixel 241.
    const QRect box(0, 2540, 10160, 2646); // from 0.1 inch down, 0.4 inch long
    const QImage image = painted(pageWith(LineCommand{box, 0.75, true, QColor(Qt::black)}),
                                 QSize(dpi, dpi), dpi);
    const QRect ink = inkBounds(image);
    QCOMPARE(ink.top(), qRound(dpi / 10.0));
    QCOMPARE(ink.height(), thickness);
    QVERIFY(ink.right() < qRound(dpi * 0.4) + 1); // the box's height plays no part
    // The first dot starts at the box's left edge, at most one dot's length in from it.
    QVERIFY(ink.left() <= thickness);

    // Dotted: along every row, ink and gaps alternate, each as long as the line is thick.
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        int x = 0;
        while (!isInk(image.pixel(x, y)))
            ++x;
        int dot = 0;
        while (isInk(image.pixel(x + dot, y)))
            ++dot;
        int gap = 0;
        while (!isInk(image.pixel(x + dot + gap, y)))
            ++gap;
        QCOMPARE(dot, thickness);
        QCOMPARE(gap, thickness);
    }
}

void TestPagePainter::pictureFillsItsBox()
{
    // A picture whose left half is opaque red and whose right half is transparent.
    QImage source(220, 197, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    QPainter(&source).fillRect(0, 0, 110, 197, Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(source.save(path));

    // The box is about 1.47 times as wide as it is high and the picture about 1.12, so red at 48 %
    // across and white from 52 % shows the picture stretched to the box, not kept to its own
    // shape.
    const QRect box(10000, 5000, 25753, 17463); // the coupon's logo box: another aspect ratio
    const QImage image = painted(pageWith(PictureCommand{path, box}), QSize(400, 200), kDpi);
    const QRectF device(pixels(box.left()), pixels(box.top()), pixels(box.width()), pixels(box.height()));
    const auto at = [&](double fx, double fy) {
        return image.pixelColor(int(device.left() + fx * device.width()), int(device.top() + fy * device.height()));
    };
    QCOMPARE(at(0.02, 0.02), QColor(Qt::red));
    QCOMPARE(at(0.48, 0.98), QColor(Qt::red));
    QCOMPARE(at(0.52, 0.02), QColor(Qt::white)); // transparent over the page
    QCOMPARE(at(0.98, 0.98), QColor(Qt::white));
    // Pixels just left of the box and just below it stay white, so nothing is drawn outside the
    // box.
    QCOMPARE(image.pixelColor(int(device.left()) - 2, int(device.center().y())), QColor(Qt::white));
    QCOMPARE(image.pixelColor(int(device.center().x()) / 2, int(device.bottom()) + 2), QColor(Qt::white));
}

void TestPagePainter::barsInPrinterPixels_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("the printer's 600 dpi") << 600;
    QTest::newRow("300 dpi, scaled to the box") << 300;
}

void TestPagePainter::barsInPrinterPixels()
{
    QFETCH(int, dpi);

    const Code39Symbol symbol = Code39Symbol::compute(QStringLiteral("12"), 600, 96);
    // A one-inch box starting 0.1 inch in, so its corner lies at dpi / 10 pixels.
    const QRect box(2540, 2540, 25400, 25400); // one inch from 0.1 inch
    const Page page = pageWith(BarCodeCommand{box, 600, symbol.bars, symbol.barHeight, symbol.text,
                                              Code39Symbol::textFontFamily(), symbol.textPointSize, QColor(Qt::black)});
    const QImage image = painted(page, QSize(dpi * 2, dpi * 2), dpi);

    // Along a row through the bars, the dark runs are the bars scaled to this resolution.
    const double scale = dpi / 600.0;
    const int origin = dpi / 10;
    // Five pixels under the box's top the row crosses every bar.
    const int y = origin + 5;
    QList<code39::Bar> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isInk(image.pixel(x, y)))
            continue;
        // Runs are stored relative to the box's left, so they compare directly with the bars' own
        // x values; a dark pixel that touches the last run lengthens it.
        if (!runs.isEmpty() && runs.back().x + runs.back().width == x - origin)
            ++runs.back().width;
        else
            runs.append({x - origin, 1});
    }
    QList<code39::Bar> expected;
    for (const code39::Bar &bar : symbol.bars)
        expected.append({int(bar.x * scale), int(bar.width * scale)});
    QCOMPARE(runs, expected);

    // The bars hang H pixels from the box's top; the text under them starts right below.
    const int barBottom = origin + int(symbol.barHeight * scale);
    QVERIFY(isInk(image.pixel(origin + 1, barBottom - 1)));
    QVERIFY(!isInk(image.pixel(origin + 1, barBottom + 1)));
    // Measuring ink in the part under the bars makes textInk.top() the gap between the bar bottom
    // and the text.
    QImage below = image.copy(0, barBottom, image.width(), image.height() - barBottom);
    const QRect textInk = inkBounds(below);
    QVERIFY(!textInk.isEmpty());
    QVERIFY(textInk.top() < symbol.textHeight * scale);
    QVERIFY(textInk.left() >= origin && textInk.left() < origin + 10);
}

void TestPagePainter::barCodeOnACoarseScreen_data()
{
    QTest::addColumn<int>("dpi");
    // At 100 % every element keeps a whole pixel and the wide ones take up the rounding; a page
    // seen whole only scales it down. Either way the symbol keeps its width, inside its box.
    QTest::newRow("96 dpi, a page at 100 %") << 96;
    QTest::newRow("52 dpi, a page at 54 %") << 52;
    QTest::newRow("24 dpi, a thumbnail") << 24;
}

void TestPagePainter::barCodeOnACoarseScreen()
{
    QFETCH(int, dpi);
    // No text is given to the command, so the ink measured is the bars alone.
    const Code39Symbol symbol = Code39Symbol::compute(QStringLiteral("12.345.678/0001-95"), 1200, 96);
    const QRect box(2540, 2540, 150000, 25400);
    Page page = pageWith(BarCodeCommand{box, 1200, symbol.bars, symbol.barHeight, QString(),
                                        Code39Symbol::textFontFamily(), symbol.textPointSize, QColor(Qt::black)});
    // Seven inches of image hold the 150 mm box, about 5.9 inches, after its 0.1 inch offset.
    const QImage image = painted(page, QSize(dpi * 7, dpi * 2), dpi);
    const QRect ink = inkBounds(image);
    // The symbol ends where its last bar ends; dividing by 1200 turns bar units into inches, so at
    // 24 dpi each 50 units make one pixel.
    const double symbolWidth = (symbol.bars.last().x + symbol.bars.last().width) * double(dpi) / 1200;
    QVERIFY2(std::abs(ink.width() - symbolWidth) <= 2,
             qPrintable(QStringLiteral("%1 pixels of ink for a %2-pixel symbol").arg(ink.width()).arg(symbolWidth)));
}

QTEST_MAIN(TestPagePainter)
#include "tst_pagepainter.moc"
