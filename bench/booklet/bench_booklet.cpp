// bench_booklet [pages [pdf]]
//
// Produces a booklet of many pages and paints every page into a 600-dpi PDF, the way a printer
// receives it: pages are taken from the run one at a time and dropped once painted, so memory
// should stay flat however long the booklet is. Then paints a few raster pages as a screen and
// as a 600-dpi image. Prints the time of each phase and the peak resident memory.
#include "booklet/render/PagePainter.h"
#include "booklet/report/BookletReport.h"
#include "booklet/report/RecordSource.h"
#include "regional/Decimal.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

namespace {

// Installment rows made on the fly, so that the figures measure the booklet and not a database.
class GeneratedRows : public RecordSource
{
public:
    explicit GeneratedRows(int count) : m_count(count) {}
    void open() override {}
    void first() override { m_current = 0; }
    void next() override { ++m_current; }
    bool eof() const override { return m_current >= m_count; }
    bool isEmpty() const override { return m_count == 0; }
    QVariant value(const QString &field) const override
    {
        const int number = m_current + 1;
        if (field == QLatin1String("IDCLIENTE"))
            return 42;
        if (field == QLatin1String("VALOR"))
            return QVariant::fromValue(Decimal(123450 + number, 2));
        if (field == QLatin1String("DATA"))
            return QDate(2025, 1, 10).addMonths(m_current);
        if (field == QLatin1String("NPARCELAS"))
            return number;
        if (field == QLatin1String("DESCRICAO"))
            return QStringLiteral("MENSALIDADE ESCOLAR - Parc.: %1 de %2").arg(number).arg(m_count);
        return {};
    }

private:
    int m_count;
    int m_current = 0;
};

class OneClient : public RecordSource
{
public:
    void open() override {}
    void first() override {}
    void next() override {}
    bool eof() const override { return false; }
    bool isEmpty() const override { return false; }
    QVariant value(const QString &field) const override
    {
        if (field == QLatin1String("NOME"))
            return QStringLiteral("CONSTRUTORA EXEMPLO LTDA");
        if (field == QLatin1String("CPF_CNPJ"))
            return QStringLiteral("12.345.678/0001-95");
        return {};
    }
};

long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QTextStream out(stdout);
    const auto newReport = [pages] {
        auto report = std::make_unique<BookletReport>(std::make_unique<GeneratedRows>(pages * 5),
                                                      std::make_unique<OneClient>());
        report->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        report->setPrinterResolution(600);
        report->setScreenResolution(96);
        return report;
    };

    // Phase 1: layout only, each page also put into its binary form as a page store would.
    {
        auto report = newReport();
        QElapsedTimer timer;
        timer.start();
        BookletRun run = report->start();
        qint64 bytes = 0;
        int count = 0;
        while (std::optional<Page> page = run.nextPage()) {
            bytes += page->toBinary().size();
            ++count;
        }
        out << "layout:     " << count << " pages in " << timer.elapsed() << " ms, binary form "
            << bytes / count << " bytes a page\n";
    }
    const long afterLayout = peakResidentKilobytes();

    // Phase 2: layout and painting into a 600-dpi PDF.
    // The PDF is kept when a path is given, to look at.
    QTemporaryDir dir;
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("booklet.pdf"));
    auto report = newReport();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    PagePainter pagePainter;

    QElapsedTimer timer;
    timer.start();
    BookletRun run = report->start();
    qint64 firstPage = -1;
    int count = 0;
    long peakAtPage100 = 0;
    while (std::optional<Page> page = run.nextPage()) {
        if (count > 0)
            writer.newPage();
        pagePainter.paint(painter, *page, 600);
        ++count;
        if (count == 1)
            firstPage = timer.elapsed();
        if (count == 100)
            peakAtPage100 = peakResidentKilobytes();
    }
    painter.end();
    const qint64 total = timer.elapsed();
    const long afterPdf = peakResidentKilobytes();
    out << "pdf 600dpi: " << count << " pages in " << total << " ms (" << double(total) / count
        << " ms a page, first page after " << firstPage << " ms), file " << QFileInfo(path).size() / 1024
        << " KiB\n";
    // Phase 3: raster pages, as the preview shows them at 96 dpi, and at the printer's 600 dpi.
    for (const auto &[dpi, samples] : {std::pair{96, 200}, std::pair{600, 5}}) {
        auto rasterReport = newReport();
        BookletRun rasterRun = rasterReport->start();
        const QSize size(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        PagePainter rasterPainter;
        QElapsedTimer rasterTimer;
        rasterTimer.start();
        int painted = 0;
        for (; painted < samples; ++painted) {
            std::optional<Page> page = rasterRun.nextPage();
            if (!page)
                break;
            image.fill(Qt::white);
            QPainter imagePainter(&image);
            rasterPainter.paint(imagePainter, *page, dpi);
        }
        out << "raster " << dpi << " dpi: " << painted << " pages, " << double(rasterTimer.elapsed()) / painted
            << " ms a page\n";
    }
    out << "peak resident memory: " << afterLayout / 1024 << " MiB after layout, " << peakAtPage100 / 1024
        << " MiB at PDF page 100, " << afterPdf / 1024 << " MiB after the PDF, " << peakResidentKilobytes() / 1024
        << " MiB with the 600-dpi image\n";
    return 0;
}
