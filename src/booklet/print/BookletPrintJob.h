#pragma once

#include "booklet/print/PrintChoice.h"
#include "booklet/render/PagePainter.h"
#include "booklet/report/BookletRun.h"

#include <QFile>
#include <QMargins>
#include <QObject>
#include <QPainter>
#include <QSize>
#include <QTimer>
#include <exception>
#include <optional>

class BookletReport;
class PageProduction;
class PageStore;
class QPrinter;

// Sends the chosen pages of a previewed booklet to a printer as one job named "Report", painted
// page after page in short slices on the user-interface thread, so that a progress dialog keeps
// answering. Pages come from the preview's page store, produced first where they do not exist
// yet. When the printer's paper is not the booklet's, the booklet is laid out anew for it and
// the report gets its own page definition back afterwards; the preview's pages stay as they are.
//
// The pages are painted as vectors at the printer's resolution into a spool file that has no
// name in the temporary folder, and the file goes to the queue only once every page is in it: a
// cancelled or failed job sends nothing.
class BookletPrintJob : public QObject
{
    Q_OBJECT

public:
    BookletPrintJob(BookletReport &report, const PageStore &store, PageProduction &production, QPrinter &printer,
                    const PrintChoice &choice, QObject *parent = nullptr);
    ~BookletPrintJob() override;

    // Starts the job. Raises PrintError when it cannot be prepared; nothing is sent then.
    void start();
    // Stops the job: nothing more is sent and the printer drops what it has.
    void cancel();

    bool isCancelled() const { return m_cancelled; }
    int pagesSent() const { return m_sent; }
    // The queue's number for the job, once it has been handed over.
    int cupsJobId() const { return m_cupsJobId; }

Q_SIGNALS:
    // A page is about to be sent; the page count once the booklet is known to be complete.
    void sending(int page, std::optional<int> pageCount);
    // The job has ended: done, cancelled or failed.
    void ended();
    void failed(std::exception_ptr failure);

private:
    void slice();
    // The page to send next, produced; nothing when every chosen page has been sent.
    std::optional<Page> nextChosenPage();
    std::optional<int> knownPageCount() const;
    void openSpoolFile();
    void finish();
    void submit();

    BookletReport &m_report;
    const PageStore &m_store;
    PageProduction &m_production;
    QPrinter &m_printer;
    PrintChoice m_choice;
    QFile m_spool;
    QString m_spoolPath;
    QPainter m_painter;
    PagePainter m_pagePainter;
    QTimer m_slices;
    // Laying the booklet out for the printer's own page definition.
    std::optional<BookletRun> m_relayout;
    int m_relayoutPage = 0;
    QSize m_storedPaper;
    QMargins m_storedMargins;
    int m_lastChosen = 0;
    int m_sent = 0;
    int m_cupsJobId = 0;
    bool m_cancelled = false;
    bool m_ended = false;
};
