/*
 * Computes where pages stand in the view's content, in rows of columns(display) pages, each row
 * one page height plus kGap apart and starting kMargin down. firstShown and lastShown choose the
 * range: every page in continuous displays, otherwise the current page or its pair. contentSize,
 * pageRect, pagesIn and pageAt all derive from that range and from the left edge the constructor
 * fixes.
 */
#include "booklet/preview/PageArrangement.h"

#include <algorithm>
#include <cmath>

// A negative count becomes 0, and current is held to 1..pageCount, or to 1 when there are no
// pages.
PageArrangement::PageArrangement(Display display, QSizeF pageSize, int pageCount, int current, double viewWidth)
    : m_display(display), m_pageSize(pageSize), m_pageCount(std::max(0, pageCount)),
      m_current(std::clamp(current, 1, std::max(1, pageCount)))
{
    const double rowWidth = columns(display) * pageSize.width() + (columns(display) - 1) * kGap;
    // Two pages 400 wide in a 1000-pixel view: the row is 802, so left is 99; a narrower view
    // leaves left at kMargin.
    m_left = std::max(kMargin, std::floor((viewWidth - rowWidth) / 2));
}

bool PageArrangement::isTwoPage(Display display)
{
    return display == Display::TwoPage || display == Display::ContinuousTwoPage;
}

bool PageArrangement::isContinuous(Display display)
{
    return display == Display::Continuous || display == Display::ContinuousTwoPage;
}

int PageArrangement::firstShown() const
{
    if (isContinuous(m_display))
        return 1;
    // Current page 4 in the two-page display gives pairStart 3, so pages 3 and 4 are shown.
    return isTwoPage(m_display) ? pairStart(m_current) : m_current;
}

int PageArrangement::lastShown() const
{
    if (m_pageCount == 0)
        return 0;
    if (isContinuous(m_display))
        return m_pageCount;
    // An odd last page stands alone: with 5 pages and current 5, the last page shown is min(5, 6)
    // = 5.
    return std::min(m_pageCount, firstShown() + columns(m_display) - 1);
}

int PageArrangement::rowOf(int page) const
{
    // Counted from the first page shown, so in the single and two-page displays every page shown
    // is in row 0.
    return (page - firstShown()) / columns(m_display);
}

double PageArrangement::rowTop(int row) const
{
    return kMargin + row * (m_pageSize.height() + kGap);
}

QSizeF PageArrangement::contentSize() const
{
    const int cols = columns(m_display);
    // At least one page is counted, so an empty booklet still has the size of one row.
    const int shown = std::max(1, lastShown() - firstShown() + 1);
    const int rows = (shown + cols - 1) / cols;
    // The left side uses the centring offset and the right side only kMargin: 99 + 802 + 10 = 911.
    const double width = m_left + cols * m_pageSize.width() + (cols - 1) * kGap + kMargin;
    const double height = 2 * kMargin + rows * m_pageSize.height() + (rows - 1) * kGap;
    return {width, height};
}

QRectF PageArrangement::pageRect(int page) const
{
    if (page < firstShown() || page > lastShown())
        return {};
    const int column = (page - firstShown()) % columns(m_display);
    return QRectF(QPointF(m_left + column * (m_pageSize.width() + kGap), rowTop(rowOf(page))), m_pageSize);
}

QList<int> PageArrangement::pagesIn(const QRectF &area) const
{
    QList<int> pages;
    if (lastShown() == 0)
        return pages;
    const double rowHeight = m_pageSize.height() + kGap;
    // An area above the first row counts as row 0.
    const int firstRow = std::max(0, int(std::floor((area.top() - kMargin) / rowHeight)));
    const int lastRow = std::max(0, int(std::floor((area.bottom() - kMargin) / rowHeight)));
    const int cols = columns(m_display);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < cols; ++column) {
            const int page = firstShown() + row * cols + column;
            // Later rows hold only higher pages, so the walk can stop here.
            if (page > lastShown())
                return pages;
            // The area may lie in the gap or beside a page of its row, so each rectangle is
            // tested.
            if (pageRect(page).intersects(area))
                pages.append(page);
        }
    }
    return pages;
}

int PageArrangement::pageAt(double y) const
{
    if (lastShown() == 0)
        return 1;
    const double rowHeight = m_pageSize.height() + kGap;
    // Adding kGap gives a row the gap above it: with pages 500 high, y = 510 lies in the gap below
    // row 0 and yields (510 − 10 + 2) / 502 = 1.
    const int row = std::max(0, int(std::floor((y - kMargin + kGap) / rowHeight)));
    // A y below the last row gives the last page shown; an empty arrangement gives page 1 above.
    return std::min(lastShown(), firstShown() + row * columns(m_display));
}
