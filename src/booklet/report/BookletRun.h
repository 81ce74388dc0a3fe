#pragma once

#include "booklet/report/CouponElement.h"
#include "booklet/report/Page.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QMargins>
#include <QSize>
#include <optional>

class BookletReport;

// One production of the booklet's pages, in order, each handed over as soon as it is finished.
// Taking a page moves the installment rows on past its coupons. A run works on its report's
// pipelines and bar code element, so it must not outlive the report, and only one run at a time
// may take pages.
class BookletRun
{
public:
    // The next page, or nothing once the last page has been taken. A booklet with no
    // installment row is one blank page. Raises what reading the rows raises.
    std::optional<Page> nextPage();

    // The last page has been taken.
    bool isComplete() const { return m_complete; }
    // Pages taken so far; the page count once complete.
    int pageCount() const { return m_pageCount; }

private:
    friend class BookletReport;
    explicit BookletRun(BookletReport &report);

    void placeCoupon(Page &page, int top);
    QString dataText(const CouponElement &element) const;

    BookletReport &m_report;
    QList<CouponElement> m_elements;
    QLocale m_locale;
    int m_printerDpi;
    int m_screenDpi;
    QColor m_textColour;
    QSize m_paperSize;
    QMargins m_margins;
    QSize m_titleSize; // the title's box, sized to its text
    bool m_complete = false;
    int m_pageCount = 0;
};
