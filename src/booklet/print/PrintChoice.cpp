#include "booklet/print/PrintChoice.h"

#include <limits>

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

int PrintChoice::lastPageWanted() const
{
    switch (range) {
    case Range::All:
        return std::numeric_limits<int>::max();
    case Range::CurrentPage:
        return currentPage;
    case Range::Pages:
        return pages.lastPage();
    }
    return 0;
}
