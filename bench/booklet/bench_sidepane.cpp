// bench_sidepane [pages]
//
// For a booklet of 2,000 pages (or the count given), in one run, each figure from a process of
// its own: producing every page alone; searching for a text found only on the last page, from
// the start of the search to the occurrence shown; and the peak resident memory after scrolling
// the thumbnail strip from top to bottom, against the same for a 20-page booklet.
#include "GeneratedBooklet.h"
#include "Measuring.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PreviewSearch.h"
#include "booklet/preview/PreviewWindow.h"
#include "booklet/sidepane/SidePane.h"
#include "booklet/sidepane/ThumbnailStrip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

namespace {

// Prints one figure: milliseconds, or KiB for "thumbnails".
int measure(const QString &what, int pages)
{
    auto report = generatedBooklet(pages);
    PreviewWindow window(*report, nullptr);
    window.setModal(false);
    window.resize(900, 700);
    window.show();
    if (!QTest::qWaitFor([&] { return window.pageStore().count() > 0; }, 60000))
        return 1;
    QElapsedTimer clock;
    clock.start();
    if (what == QLatin1String("production")) {
        window.production().requestAll();
        if (!QTest::qWaitFor([&] { return window.production().isComplete(); }, 600000))
            return 1;
        QTextStream(stdout) << clock.elapsed() << Qt::endl;
    } else if (what == QLatin1String("search")) {
        bool shown = false;
        QObject::connect(&window.search(), &PreviewSearch::occurrenceShown, &window,
                         [&](int page) { shown = shown || page == pages; });
        const int last = pages * 5;
        window.search().start({QStringLiteral("Parc.: %1 de %1").arg(last), false, false}, 1, QLocale());
        if (!QTest::qWaitFor([&] { return shown; }, 600000))
            return 1;
        QTextStream(stdout) << clock.elapsed() << Qt::endl;
    } else {
        window.production().requestAll();
        if (!QTest::qWaitFor([&] { return window.production().isComplete(); }, 600000))
            return 1;
        ThumbnailStrip &strip = *window.sidePane()->thumbnails();
        strip.show();
        QScrollBar &bar = *strip.verticalScrollBar();
        for (int at = 0; at <= bar.maximum(); at += std::max(1, bar.pageStep())) {
            bar.setValue(at);
            strip.viewport()->repaint();
        }
        QTextStream(stdout) << measuring::peakResidentKilobytes() << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the preview's placement file stays out of the user's
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 3 && arguments[0] == QLatin1String("--one"))
        return measure(arguments[1], arguments[2].toInt());

    const int pages = arguments.isEmpty() ? 2000 : arguments[0].toInt();
    const auto figure = [](const QString &what, int count) {
        const QStringList figures = measuring::figuresOfOwnRun(what, count);
        return figures.size() == 1 ? figures.first().toDouble() : -1.0;
    };
    QTextStream out(stdout);
    const double production = figure(QStringLiteral("production"), pages);
    const double search = figure(QStringLiteral("search"), pages);
    out << pages << " pages: producing them all " << production << " ms; searching to a text on the last page "
        << search << " ms (" << QString::number(search / production, 'f', 2) << " x)" << Qt::endl;
    const double many = figure(QStringLiteral("thumbnails"), pages) / 1024;
    const double few = figure(QStringLiteral("thumbnails"), 20) / 1024;
    out << "peak memory after scrolling the thumbnails: " << QString::number(many, 'f', 1) << " MiB for " << pages
        << " pages, " << QString::number(few, 'f', 1) << " MiB for 20 (" << QString::number(many / few, 'f', 2)
        << " x)" << Qt::endl;
    return 0;
}
