// The coupon's bar code read back by a real reader: a booklet page painted at the printer's
// 600 dpi, its bar code region handed to zbarimg.
#include "BarCodeReader.h"
#include "MemoryBooklet.h"

#include "booklet/render/PagePainter.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kDpi = 600;

int pixels(int micrometres)
{
    return qRound(micrometres * double(kDpi) / 25400.0);
}

// Paints the whole page but keeps only `region` of it: painting a full 600-dpi page takes far
// longer than the region needs.
QImage paintRegion(const Page &page, const QRect &region)
{
    QImage image(pixels(region.width()), pixels(region.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(image.rect());
    painter.translate(-pixels(region.left()), -pixels(region.top()));
    PagePainter().paint(painter, page, kDpi);
    return image;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}

// The coupon's first area in page coordinates, from a coupon-relative box.
QRect onFirstCoupon(const QRect &box)
{
    return box.translated(6350, 6350);
}

} // namespace

class TestBarCodeReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readerGetsTheTaxNumberBack_data();
    void readerGetsTheTaxNumberBack();
    void invalidValueLeavesTheAreaBlank();
};

void TestBarCodeReading::readerGetsTheTaxNumberBack_data()
{
    QTest::addColumn<QString>("taxNumber");
    QTest::newRow("personal tax number") << "123.456.789-09";
    // Its wider symbol runs under the labels "Sacado:", "CPF/CNPJ:" and "Parcela:".
    QTest::newRow("company tax number") << "12.345.678/0001-95";
    QTest::newRow("lower case reads as capitals") << "isento-sp";
}

void TestBarCodeReading::readerGetsTheTaxNumberBack()
{
    QFETCH(QString, taxNumber);

    MemoryBooklet booklet(1, taxNumber);
    const Page page = booklet.pages().front();
    const auto barCode = std::find_if(page.commands.cbegin(), page.commands.cend(),
                                      [](const PageCommand &c) { return std::holds_alternative<BarCodeCommand>(c); });
    QVERIFY(barCode != page.commands.cend());
    const QRect box = std::get<BarCodeCommand>(*barCode).box;
    // The page around the symbol is its quiet zone.
    const QImage region = paintRegion(page, box.adjusted(-2540, -1000, 2540, 0));
    QCOMPARE(decodedBarCodes(region).join(u'\n'), taxNumber.toUpper());
}

void TestBarCodeReading::invalidValueLeavesTheAreaBlank()
{
    MemoryBooklet booklet(1, QStringLiteral("123_456.789-09"));
    const Page page = booklet.pages().front();
    // The bar code's area down to the cutting line.
    QVERIFY(!hasInk(paintRegion(page, onFirstCoupon(QRect(3704, 27781, 69088, 50800 - 27781)))));
    // The texts beside it and above it print.
    QVERIFY(hasInk(paintRegion(page, onFirstCoupon(QRect(98425, 34131, 30956, 4763))))); // the tax number
    QVERIFY(hasInk(paintRegion(page, onFirstCoupon(QRect(45773, 19844, 149490, 4763))))); // the description
}

QTEST_MAIN(TestBarCodeReading)
#include "tst_barcodereading.moc"
