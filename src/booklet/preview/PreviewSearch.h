#pragma once

#include "booklet/sidepane/TextSearch.h"

#include <QLocale>
#include <QObject>
#include <QTimer>
#include <exception>

class PageProduction;
class PageStore;

// A text search over the preview's pages, run in short slices on the user-interface thread so
// that the window keeps answering however long the booklet: pages are searched in order, and
// those not produced yet are produced as the search reaches them. The first occurrence is shown
// as soon as it is found while the search goes on.
class PreviewSearch : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Running, Active };

    PreviewSearch(const PageStore &store, PageProduction &production, QObject *parent = nullptr);

    // Searches from page `firstPage` to the last page, afresh.
    void start(const textsearch::Query &query, int firstPage, const QLocale &locale);
    // Stops a running search; nothing it found stays.
    void cancel();
    // Forgets the search, found or running.
    void clear();

    State state() const { return m_state; }
    const textsearch::Query &query() const { return m_query; }
    const QList<textsearch::Match> &matches() const { return m_matches; }
    // The occurrence shown, from 0; -1 while nothing was found.
    int current() const { return m_current; }
    // Pages remain to be searched.
    bool morePages() const { return m_state == State::Running; }

    void showFirst();
    void showPrior();
    void showNext();
    void showLast();

Q_SIGNALS:
    // State, occurrences or the occurrence shown changed.
    void changed();
    // The occurrence shown is now on `page`.
    void occurrenceShown(int page);
    // Producing or reading a page failed; the search ended.
    void failed(std::exception_ptr failure);

private:
    void slice();
    void show(int index);

    const PageStore &m_store;
    PageProduction &m_production;
    QTimer m_slices;
    textsearch::Query m_query;
    QLocale m_locale;
    QList<textsearch::Match> m_matches;
    State m_state = State::Idle;
    int m_next = 1; // the next page to search
    int m_current = -1;
};
