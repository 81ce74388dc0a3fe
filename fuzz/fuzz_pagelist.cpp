// The page field of the print dialog ("1,3,5-12"), against booklets of several lengths.
#include "FuzzInput.h"
#include "booklet/print/PageList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PageList list = PageList::parse(fuzzinput::text(data, size));
    for (const int pageCount : {0, 1, 12, 400}) {
        const QList<int> pages = list.pagesOf(pageCount);
        // Ascending, each once, every one a page of the booklet.
        for (qsizetype i = 0; i < pages.size(); ++i)
            if (pages[i] < 1 || pages[i] > pageCount || (i > 0 && pages[i] <= pages[i - 1]))
                std::abort();
        // Walking the list page after page names the same pages.
        QList<int> walked;
        for (std::optional<int> page = list.nextAfter(0); page && *page <= pageCount; page = list.nextAfter(*page))
            walked.append(*page);
        if (walked != pages)
            std::abort();
    }
    return 0;
}
