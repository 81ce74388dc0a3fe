/*
 * Turns a print choice into page numbers. pagesOf lists them when the booklet's length is known,
 * and nextPageAfter steps through them one at a time when it is not. Both apply the odd or even
 * filter last.
 */
#include "booklet/print/PrintChoice.h"


QList<int> PrintChoice::pagesOf(int pageCount) const
{
    QList<int> chosen;
    switch (range) {
    case Range::All:
        for (int page = 1; page <= pageCount; ++page)
            chosen.append(page);
        break;
    case Range::CurrentPage:
        if (currentPage >= 1 && currentPage <= pageCount)
            chosen.append(currentPage);
        break;
    case Range::Pages:
        chosen = pages.pagesOf(pageCount);
        break;
    }
    return withParity(chosen, parity);
}

std::optional<int> PrintChoice::nextPageAfter(int page) const
{
    std::optional<int> next;
    // Each pass takes the range's next candidate and skips it when its parity is wrong. With
    // Range::All and Even from 0, the 1 fails, and the next pass returns 2. Without a candidate,
    // the loop returns nullopt.
    for (int after = page;; after = *next) {
        switch (range) {
        case Range::All:
            next = after + 1;
            break;
        case Range::CurrentPage:
            next = after < currentPage ? std::optional<int>(currentPage) : std::nullopt;
            break;
        case Range::Pages:
            next = pages.nextAfter(after);
            break;
        }
        if (!next || parity == PageParity::All || (*next % 2 == 1) == (parity == PageParity::Odd))
            return next;
    }
}
