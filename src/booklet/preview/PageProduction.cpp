/*
 * Lays booklet pages out a few at a time on the event loop: a zero-interval timer calls slice,
 * which appends pages to the store for up to kSliceMs and then yields. request and requestAll
 * raise a target count; the timer stops once the store reaches the target, the run ends, or
 * production is cancelled or fails. start must come first, and produceNow lays pages out at once
 * up to a given page.
 */
#include "booklet/preview/PageProduction.h"

#include "booklet/preview/PageStore.h"
#include "booklet/report/BookletReport.h"

#include <QElapsedTimer>
#include <limits>

namespace {

// Well under the 50 ms at which a window is felt to stutter; a page takes about 0.1 ms to lay
// out and a few more to store.
constexpr int kSliceMs = 15;

} // namespace

PageProduction::PageProduction(BookletReport &report, PageStore &store, QObject *parent)
    : QObject(parent), m_report(report), m_store(store)
{
    // With interval 0, each slice waits behind pending events, so the window repaints between
    // slices.
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &PageProduction::slice);
}

PageProduction::~PageProduction() = default;

void PageProduction::start()
{
    // The timer is stopped before the store is cleared, and the run is dropped so the next page
    // starts a fresh run from the report.
    m_slices.stop();
    m_store.clear();
    m_run.reset();
    m_complete = false;
    m_cancelled = false;
    m_target = 0;
    request(1);
}

int PageProduction::producedCount() const
{
    return m_store.count();
}

std::optional<int> PageProduction::pageCount() const
{
    // Unknown until the run ends, since the store is still growing.
    if (m_complete)
        return m_store.count();
    return std::nullopt;
}

void PageProduction::request(int page)
{
    // A page already stored asks for nothing; with 10 stored, request(11) sets the target to 11 +
    // kPortion.
    if (page > m_store.count())
        setTarget(page + kPortion);
}

void PageProduction::requestAll()
{
    setTarget(std::numeric_limits<int>::max());
}

void PageProduction::setTarget(int page)
{
    if (m_complete || m_cancelled)
        return;
    // The target only grows; a request for an earlier page never shrinks it.
    m_target = std::max(m_target, page);
    // producingChanged(true) is sent only when the timer really starts, matching the false that
    // rest sends when it stops.
    if (!m_slices.isActive() && m_store.count() < m_target) {
        m_slices.start();
        Q_EMIT producingChanged(true);
    }
}

void PageProduction::cancel()
{
    if (m_cancelled || m_complete)
        return;
    m_cancelled = true;
    rest();
}

void PageProduction::rest()
{
    if (m_slices.isActive()) {
        m_slices.stop();
        Q_EMIT producingChanged(false);
    }
}

void PageProduction::slice()
{
    QElapsedTimer clock;
    clock.start();
    try {
        while (!m_complete && m_store.count() < m_target && clock.elapsed() < kSliceMs) {
            produceOne();
            // Page 1 is shown before anything else is produced, however long the booklet.
            if (m_store.count() == 1)
                break;
        }
    } catch (...) {
        // Any exception ends production as if cancelled, so later setTarget and produceNow do
        // nothing.
        m_cancelled = true;
        rest();
        Q_EMIT failed(std::current_exception());
        return;
    }
    if (m_complete || m_store.count() >= m_target)
        rest();
}

void PageProduction::produceNow(int page)
{
    if (m_cancelled)
        return;
    // Runs regardless of the target and the timer, and unlike slice it lets an exception reach the
    // caller.
    while (!m_complete && m_store.count() < page)
        produceOne();
}

void PageProduction::produceOne()
{
    if (!m_run)
        m_run.emplace(m_report.start());
    std::optional<Page> page = m_run->nextPage();
    // A run that yields no page ends without a pageProduced signal.
    if (!page) {
        m_complete = true;
        Q_EMIT completed(m_store.count());
        return;
    }
    m_store.append(*page);
    const bool last = m_run->isComplete();
    // The last page is announced by pageProduced before completed reports the final count.
    if (last)
        m_complete = true;
    Q_EMIT pageProduced(m_store.count());
    if (last)
        Q_EMIT completed(m_store.count());
}
