/*
 * Opens a modal preview of the report for each print request, and ignores requests that arrive
 * while one is open. The preview's own print command goes to previewprinting::print.
 */
#include "booklet/print/PrintPreviewer.h"

#include "booklet/preview/PreviewWindow.h"
#include "booklet/print/PreviewPrinting.h"
#include "booklet/report/BookletReport.h"

#include <QApplication>
#include <QScopeGuard>

PrintPreviewer::PrintPreviewer(BookletReport &report, QObject *parent) : QObject(parent), m_report(report)
{
    connect(&m_report, &BookletReport::printRequested, this, &PrintPreviewer::preview);
}

void PrintPreviewer::preview()
{
    if (m_open)
        return;
    m_open = true;
    // The guard clears the flag however the scope ends, including when exec() or the window's
    // constructor throws.
    const auto reopen = qScopeGuard([this] { m_open = false; });
    PreviewWindow window(m_report, QApplication::activeWindow());
    connect(&window, &PreviewWindow::printRequested, &window, [&window] { previewprinting::print(window); });
    window.exec();
}
