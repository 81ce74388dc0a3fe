// bench_booklet [pages [pdf]]
//
// Produces a booklet of many pages and paints every page into a 600-dpi PDF, the way a printer
// receives it: pages are taken from the run one at a time and dropped once painted, so memory
// should stay flat however long the booklet is. Then paints a few raster pages as a screen and
// as a 600-dpi image. Prints the time of each phase and the peak resident memory.
#include "GeneratedBooklet.h"
#include "Measuring.h"

#include "booklet/render/PagePainter.h"
#include "booklet/report/BookletReport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QTextStream out(stdout);
    const auto newReport = [pages] { return generatedBooklet(pages); };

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
    const long afterLayout = measuring::peakResidentKilobytes();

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
            peakAtPage100 = measuring::peakResidentKilobytes();
    }
    painter.end();
    const qint64 total = timer.elapsed();
    const long afterPdf = measuring::peakResidentKilobytes();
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
        << " MiB at PDF page 100, " << afterPdf / 1024 << " MiB after the PDF, " << measuring::peakResidentKilobytes() / 1024
        << " MiB with the 600-dpi image\n";
    return 0;
}
