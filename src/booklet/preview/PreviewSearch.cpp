/*
 * Runs a text search in timer-driven slices on the user-interface thread: start resets the results
 * and arms a zero-interval timer whose timeouts call slice. Each slice searches pages in order for
 * up to 15 ms. A page not yet in the store is produced first. The slice ends early to show the
 * first match. When the pages run out the state becomes Active; an exception clears everything and
 * goes out through failed.
 */
#include "booklet/preview/PreviewSearch.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PageStore.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

// As page production: well under the 50 ms at which a window is felt to stutter.
constexpr int kSliceMs = 15;

} // namespace

PreviewSearch::PreviewSearch(const PageStore &store, PageProduction &production, QObject *parent)
    : QObject(parent), m_store(store), m_production(production)
{
    // A zero interval fires again whenever the event loop is free, so slices alternate with
    // painting and input.
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &PreviewSearch::slice);
}

void PreviewSearch::start(const textsearch::Query &query, int firstPage, const QLocale &locale)
{
    m_query = query;
    m_locale = locale;
    m_matches.clear();
    m_current = -1;
    m_next = std::max(1, firstPage);
    m_state = State::Running;
    m_slices.start();
    Q_EMIT changed();
}

void PreviewSearch::cancel()
{
    clear();
}

void PreviewSearch::clear()
{
    m_slices.stop();
    const bool wasIdle = m_state == State::Idle;
    m_state = State::Idle;
    m_matches.clear();
    m_current = -1;
    if (!wasIdle)
        Q_EMIT changed();
}

void PreviewSearch::slice()
{
    QElapsedTimer clock;
    clock.start();
    try {
        while (clock.elapsed() < kSliceMs) {
            if (m_next > m_store.count() && !m_production.isComplete())
                m_production.produceNow(m_next);
            if (m_next > m_store.count()) {
                // Every page searched (or production was stopped short of them).
                m_slices.stop();
                m_state = State::Active;
                break;
            }
            m_matches += textsearch::findInPage(m_store.page(m_next), m_next, m_query, m_locale);
            ++m_next;
            if (m_current < 0 && !m_matches.isEmpty()) {
                show(0);
                break;
            }
        }
    } catch (...) {
        clear();
        Q_EMIT failed(std::current_exception());
        return;
    }
    Q_EMIT changed();
}

void PreviewSearch::show(int index)
{
    if (m_matches.isEmpty())
        return;
    // Clamping keeps Prior on the first occurrence and Next on the last one in place: with 3
    // matches, index 3 becomes 2 and index -1 becomes 0.
    m_current = std::clamp(index, 0, int(m_matches.size()) - 1);
    Q_EMIT occurrenceShown(m_matches[m_current].page);
    Q_EMIT changed();
}

void PreviewSearch::showFirst()
{
    show(0);
}

void PreviewSearch::showPrior()
{
    show(m_current - 1);
}

void PreviewSearch::showNext()
{
    show(m_current + 1);
}

void PreviewSearch::showLast()
{
    show(int(m_matches.size()) - 1);
}
