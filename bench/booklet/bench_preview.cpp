// bench_preview [pages...]
//
// For booklets of 1, 20, 200 and 2,000 pages (or the counts given): the time from the print
// request to page 1 painted in the preview, and the peak resident memory once every page has
// been produced, against Qt's QPrintPreviewDialog painting the same pages with the same page
// painter. Each measurement runs in a process of its own, so that each peak is its own.
#include "GeneratedBooklet.h"
#include "Measuring.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PageView.h"
#include "booklet/preview/PreviewWindow.h"
#include "booklet/render/PagePainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

namespace {

// Prints "<ms to page 1> <peak KiB after the last page>".
int measurePreview(int pages)
{
    auto report = generatedBooklet(pages);
    QElapsedTimer clock;
    clock.start();
    PreviewWindow window(*report, nullptr);
    PageView &view = *window.pageView();
    qint64 firstPage = -1;
    // Right after the window has taken page 1 in: painted there and then.
    QObject::connect(&window.production(), &PageProduction::pageProduced, &window, [&](int page) {
        if (page == 1) {
            view.viewport()->repaint();
            firstPage = clock.elapsed();
        }
    });
    window.show();
    if (!QTest::qWaitFor([&firstPage] { return firstPage >= 0; }, 60000))
        return 1;
    window.production().requestAll();
    if (!QTest::qWaitFor([&window] { return window.production().isComplete(); }, 600000))
        return 1;
    QTextStream(stdout) << firstPage << ' ' << measuring::peakResidentKilobytes() << Qt::endl;
    return 0;
}

int measureQtPreview(int pages)
{
    auto report = generatedBooklet(pages);
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer);
    PagePainter painter;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *device) {
        BookletRun run = report->start();
        QPainter page(device);
        bool first = true;
        while (std::optional<Page> next = run.nextPage()) {
            if (!first)
                device->newPage();
            first = false;
            painter.paint(page, *next, device->resolution());
        }
    });
    dialog.open();
    auto *widget = dialog.findChild<QPrintPreviewWidget *>();
    if (!QTest::qWaitFor([widget] { return widget && widget->pageCount() >= 1; }, 600000))
        return 1;
    widget->repaint();
    const qint64 firstPage = clock.elapsed();
    QTextStream(stdout) << firstPage << ' ' << measuring::peakResidentKilobytes() << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the preview's placement file stays out of the user's
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 3 && arguments[0] == QLatin1String("--one"))
        return arguments[1] == QLatin1String("preview") ? measurePreview(arguments[2].toInt())
                                                          : measureQtPreview(arguments[2].toInt());

    QList<int> counts{1, 20, 200, 2000};
    if (!arguments.isEmpty()) {
        counts.clear();
        for (const QString &count : arguments)
            counts << count.toInt();
    }
    QTextStream out(stdout);
    out << "pages | preview: page 1 (ms), peak after last page (MiB) | QPrintPreviewDialog: page 1 (ms), peak (MiB)"
        << Qt::endl;
    const auto measure = [](const QString &which, int pages) {
        const QStringList figures = measuring::figuresOfOwnRun(which, pages);
        if (figures.size() != 2)
            return QStringLiteral("failed");
        return QStringLiteral("%1 ms, %2 MiB").arg(figures[0]).arg(figures[1].toDouble() / 1024, 0, 'f', 1);
    };
    for (int pages : counts)
        out << pages << " | " << measure(QStringLiteral("preview"), pages) << " | "
            << measure(QStringLiteral("qt"), pages) << Qt::endl;
    return 0;
}
