#pragma once

#include "booklet/report/BookletRun.h"

#include <QObject>
#include <QTimer>
#include <exception>
#include <optional>

class BookletReport;
class PageStore;

// Produces a booklet's pages into a page store, in order, in short slices on the user-interface
// thread (the data sets the report walks belong to it), so that the window keeps answering.
// It produces a portion of pages ahead of what was asked and then rests; asking for a page
// beyond those produced, or for every page, sets it going again.
class PageProduction : public QObject
{
    Q_OBJECT

public:
    // Pages produced ahead of the furthest page asked for.
    static constexpr int kPortion = 20;

    PageProduction(BookletReport &report, PageStore &store, QObject *parent = nullptr);
    ~PageProduction() override;

    // Starts the booklet anew: the store is emptied and the first portion produced.
    void start();
    // Produces at least up to `page` (and a portion beyond), or to the last page.
    void request(int page);
    void requestAll();
    // Stops for good; what was produced stays in the store.
    void cancel();

    // Produces, before returning, every page up to `page` (to the last page when it is larger).
    // Raises what producing raises.
    void produceNow(int page);

    bool isProducing() const { return m_slices.isActive(); }
    bool isCancelled() const { return m_cancelled; }
    bool isComplete() const { return m_complete; }
    int producedCount() const;
    // The booklet's page count, once the last page has been produced.
    std::optional<int> pageCount() const;

Q_SIGNALS:
    void pageProduced(int page);
    // Producing started or came to rest (portion done, last page, cancelled or failed).
    void producingChanged(bool producing);
    void completed(int pageCount);
    // Producing failed and ended; `failure` holds the error as raised.
    void failed(std::exception_ptr failure);

private:
    void slice();
    void produceOne();
    void setTarget(int page);
    void rest();

    BookletReport &m_report;
    PageStore &m_store;
    std::optional<BookletRun> m_run;
    QTimer m_slices;
    int m_target = 0;
    bool m_complete = false;
    bool m_cancelled = false;
};
