#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// How the page view sets pages out, in pixels of the view's content: one page, a pair side by
// side, or every page one below the other, singly or in pairs, 2 pixels apart, with a margin
// round the whole and centred across when narrower than the view.
class PageArrangement
{
public:
    enum class Display { SinglePage, Continuous, TwoPage, ContinuousTwoPage };

    static constexpr double kMargin = 10;
    static constexpr double kGap = 2;

    // `current` is the page in front in the single and two-page displays; `pageCount` the pages
    // there are to show.
    PageArrangement(Display display, QSizeF pageSize, int pageCount, int current, double viewWidth);

    static bool isTwoPage(Display display);
    static bool isContinuous(Display display);
    // Pages side by side.
    static int columns(Display display) { return isTwoPage(display) ? 2 : 1; }
    // The first page of the pair that holds `page` (pairs start at odd pages).
    static int pairStart(int page) { return page - (page - 1) % 2; }

    QSizeF contentSize() const;
    // Where `page` stands; empty when this display does not show it.
    QRectF pageRect(int page) const;
    // The pages shown that meet `area`, in order.
    QList<int> pagesIn(const QRectF &area) const;
    // The first page of the row that reaches below `y`: the page in front while scrolling.
    int pageAt(double y) const;

private:
    int firstShown() const;
    int lastShown() const;
    int rowOf(int page) const;
    double rowTop(int row) const;

    Display m_display;
    QSizeF m_pageSize;
    int m_pageCount;
    int m_current;
    double m_left;
};
