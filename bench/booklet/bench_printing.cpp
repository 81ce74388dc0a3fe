// bench_printing [pages]
//
// Prints a booklet of 2,000 pages (or the count given) from its preview to the CUPS queue "PDF",
// from the moment OK would be pressed until cups-pdf has written the whole PDF, and, in the same
// run, paints the same pages straight into a QPdfWriter at the printer's resolution. Prints both
// times and the peak resident memory after each.
#include "GeneratedBooklet.h"
#include "Measuring.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PreviewWindow.h"
#include "booklet/print/BookletPrinterSetup.h"
#include "booklet/print/PreviewPrinting.h"
#include "booklet/print/PrintChoice.h"
#include "booklet/render/PagePainter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// Waits until cups-pdf's file for job `id` exists and has stopped growing.
bool waitForPdf(int id)
{
    const QString path = QDir::homePath() + QStringLiteral("/PDF/Report-job_%1.pdf").arg(id);
    qint64 size = -1;
    return QTest::qWaitFor(
        [&] {
            const qint64 now = QFileInfo(path).size();
            const bool steady = now > 0 && now == size;
            size = now;
            return steady;
        },
        600000);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QTextStream out(stdout);
    const QPrinterInfo queue = QPrinterInfo::printerInfo(QStringLiteral("PDF"));
    if (queue.isNull()) {
        out << "no CUPS queue named PDF (scripts/start-cups.sh sets one up)" << Qt::endl;
        return 1;
    }

    {
        auto report = generatedBooklet(pages);
        PreviewWindow preview(*report, nullptr);
        preview.setModal(false);
        preview.show();
        if (!QTest::qWaitFor([&] { return preview.pageStore().count() > 0 && !preview.production().isProducing(); }))
            return 1;
        QPrinter printer(queue, QPrinter::HighResolution);
        bookletprinter::prepare(printer);
        PrintChoice all;
        all.printerName = queue.printerName();
        QElapsedTimer clock;
        clock.start();
        const int id = previewprinting::runJob(preview, printer, all);
        const qint64 handedOver = clock.elapsed();
        if (id == 0 || !waitForPdf(id))
            return 1;
        out << pages << " pages to the PDF queue at " << printer.resolution() << " dpi: handed to CUPS after "
            << handedOver << " ms, PDF complete after " << clock.elapsed() << " ms; peak " << measuring::peakResidentKilobytes() / 1024
            << " MiB" << Qt::endl;
    }
    {
        auto report = generatedBooklet(pages);
        QTemporaryDir dir;
        QElapsedTimer clock;
        clock.start();
        QPdfWriter writer(dir.filePath(QStringLiteral("booklet.pdf")));
        const int resolution = QPrinter(queue, QPrinter::HighResolution).resolution();
        writer.setResolution(resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        PagePainter pagePainter;
        BookletRun run = report->start();
        bool first = true;
        while (std::optional<Page> page = run.nextPage()) {
            if (!first)
                writer.newPage();
            first = false;
            pagePainter.paint(painter, *page, resolution);
        }
        painter.end();
        out << pages << " pages straight into a QPdfWriter at " << resolution << " dpi: " << clock.elapsed()
            << " ms; peak " << measuring::peakResidentKilobytes() / 1024 << " MiB" << Qt::endl;
    }
    return 0;
}
