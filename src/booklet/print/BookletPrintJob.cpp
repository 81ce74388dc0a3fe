#include "booklet/print/BookletPrintJob.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PageStore.h"
#include "booklet/preview/UnnamedTemporaryFile.h"
#include "booklet/print/CupsSpooler.h"
#include "booklet/print/PrintError.h"
#include "booklet/report/BookletReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>
#include <limits>

namespace {

// Short enough for the progress dialog to answer between slices.
constexpr int kSliceMs = 30;

// The paper the printer prints on, turned as it prints, in thousandths of a millimetre. Its
// margins are not the booklet's business: every page is printed full page from the corner.
QSize printerPaper(const QPrinter &printer)
{
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return QSize(int(std::lround(paper.width() * 1000)), int(std::lround(paper.height() * 1000)));
}

// Sizes that differ by less than a tenth of a millimetre are the same paper in other units.
bool samePaper(QSize a, QSize b)
{
    return std::abs(a.width() - b.width()) < 100 && std::abs(a.height() - b.height()) < 100;
}

} // namespace

BookletPrintJob::BookletPrintJob(BookletReport &report, const PageStore &store, PageProduction &production,
                                 QPrinter &printer, const PrintChoice &choice, QObject *parent)
    : QObject(parent), m_report(report), m_store(store), m_production(production), m_printer(printer),
      m_choice(choice), m_storedPaper(report.pagePaperSize()), m_storedMargins(report.pageMargins())
{
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &BookletPrintJob::slice);
}

BookletPrintJob::~BookletPrintJob()
{
    if (!m_ended) {
        m_cancelled = true;
        finish();
    }
}

void BookletPrintJob::start()
{
    const QSize paper = printerPaper(m_printer);
    if (!samePaper(paper, m_storedPaper)) {
        // A new layout walks the installment rows again: the preview's walk ends first.
        m_production.produceNow(std::numeric_limits<int>::max());
        m_report.setPageDefinition(paper, m_storedMargins);
    }
    try {
        if (!samePaper(paper, m_storedPaper))
            m_relayout.emplace(m_report.start());
        openSpoolFile();
    } catch (...) {
        m_relayout.reset();
        m_report.setPageDefinition(m_storedPaper, m_storedMargins);
        m_ended = true;
        throw;
    }
    m_slices.start();
}

void BookletPrintJob::openSpoolFile()
{
    QString error;
    if (!openUnnamedTemporaryFile(m_spool, QStringLiteral("quelpo-print"), error))
        throw PrintError(QStringLiteral("Não foi possível criar o arquivo temporário da impressão em %1: %2")
                             .arg(QDir::tempPath(), error));
    // The printer writes, and the queue reads, the unnamed file through this process's own
    // descriptor.
    m_spoolPath = QStringLiteral("/proc/self/fd/%1").arg(m_spool.handle());
    m_printer.setOutputFileName(m_spoolPath);
    if (!m_painter.begin(&m_printer))
        throw PrintError(QStringLiteral("O Windows não pode imprimir devido a um problema com a configuração da "
                                        "impressora atual. A impressora \"%1\" não pôde ser preparada.")
                             .arg(m_printer.printerName()));
}

void BookletPrintJob::cancel()
{
    if (m_ended)
        return;
    m_cancelled = true;
    finish();
}

std::optional<int> BookletPrintJob::knownPageCount() const
{
    if (m_relayout)
        return m_relayout->isComplete() ? std::optional<int>(m_relayout->pageCount()) : std::nullopt;
    return m_production.pageCount();
}

std::optional<Page> BookletPrintJob::nextChosenPage()
{
    const std::optional<int> page = m_choice.nextPageAfter(m_lastChosen);
    if (!page)
        return std::nullopt;
    m_lastChosen = *page;
    if (m_relayout) {
        while (m_relayoutPage < *page) {
            std::optional<Page> laidOut = m_relayout->nextPage();
            if (!laidOut)
                return std::nullopt;
            if (++m_relayoutPage == *page)
                return laidOut;
        }
        return std::nullopt;
    }
    m_production.produceNow(*page);
    if (*page > m_store.count())
        return std::nullopt; // beyond the last page
    return m_store.page(*page);
}

void BookletPrintJob::slice()
{
    QElapsedTimer clock;
    clock.start();
    try {
        while (clock.elapsed() < kSliceMs) {
            std::optional<Page> page = nextChosenPage();
            if (!page) {
                finish();
                return;
            }
            Q_EMIT sending(m_lastChosen, knownPageCount());
            if (m_sent > 0)
                m_printer.newPage();
            m_pagePainter.paint(m_painter, *page, m_printer.resolution());
            ++m_sent;
        }
    } catch (...) {
        // A booklet printed short would pass for a whole one: nothing of it goes out.
        m_cancelled = true;
        Q_EMIT failed(std::current_exception());
        finish();
    }
}

void BookletPrintJob::finish()
{
    m_slices.stop();
    if (m_painter.isActive())
        m_painter.end();
    m_relayout.reset();
    m_report.setPageDefinition(m_storedPaper, m_storedMargins);
    if (!m_cancelled && m_sent > 0)
        submit();
    m_printer.setOutputFileName(QString());
    m_spool.close();
    if (!m_ended) {
        m_ended = true;
        Q_EMIT ended();
    }
}

void BookletPrintJob::submit()
{
    cupsspooler::Job job;
    job.printer = m_printer.printerName();
    job.title = m_printer.docName();
    job.mediaName = m_printer.pageLayout().pageSize().key();
    job.landscape = m_printer.pageLayout().orientation() == QPageLayout::Landscape;
    job.copies = m_choice.copies;
    job.collate = m_choice.collate;
    try {
        m_cupsJobId = cupsspooler::submit(m_spoolPath, job);
    } catch (...) {
        Q_EMIT failed(std::current_exception());
    }
}
