/*
 * Parses the page field into ascending, merged int ranges, then answers questions from those
 * ranges: the next page after a given one, or every page up to a page count. withParity then keeps
 * only the odd or the even pages.
 */
#include "booklet/print/PageList.h"

#include <algorithm>
#include <optional>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the digits at `at`; a number too large for an int stands as the largest int.
int readNumber(QStringView text, qsizetype &at)
{
    qint64 value = 0;
    while (at < text.size() && isDigit(text[at])) {
        // Capping at each digit keeps the qint64 from overflowing on long runs of digits:
        // "99999999999" reads as 2147483647.
        value = std::min<qint64>(value * 10 + (text[at].unicode() - u'0'), std::numeric_limits<int>::max());
        ++at;
    }
    return int(value);
}

} // namespace

PageList PageList::parse(QStringView text)
{
    PageList list;
    std::optional<int> rangeStart;
    qsizetype at = 0;
    while (at < text.size()) {
        if (!isDigit(text[at])) {
            ++at;
            continue;
        }
        const int number = readNumber(text, at);
        // "5-12" adds pages 5 through 12, while "12-5" and "5-5" add only their two numbers as
        // single pages.
        if (rangeStart && number > *rangeStart) {
            list.add(*rangeStart, number);
        } else {
            if (rangeStart)
                list.add(*rangeStart, *rangeStart);
            list.add(number, number);
        }
        rangeStart.reset();
        // The hyphen must follow the digits directly: "5 -12" names only 5 and 12.
        if (at < text.size() && text[at] == u'-') {
            rangeStart = number;
            ++at;
        }
    }
    // A trailing "7-" still names page 7.
    if (rangeStart)
        list.add(*rangeStart, *rangeStart);
    return list;
}

void PageList::add(int first, int last)
{
    // Merged into the ranges it meets or touches, keeping them ascending and apart.
    auto it = m_ranges.begin();
    // qint64 keeps last + 1 from overflowing at the largest int. For example, adding 4-6 to {1-3,
    // 8-9} stops at 1-3, because 3 + 1 touches 4, and the two merge into {1-6, 8-9}.
    while (it != m_ranges.end() && qint64(it->last) + 1 < first)
        ++it;
    while (it != m_ranges.end() && it->first <= qint64(last) + 1) {
        first = std::min(first, it->first);
        last = std::max(last, it->last);
        it = m_ranges.erase(it);
    }
    m_ranges.insert(it, Range{first, last});
}

std::optional<int> PageList::nextAfter(int page) const
{
    // The ranges ascend, so the first range ending after `page` holds the answer: with {3-5}, page
    // 4 gives 5 and page 0 gives 3.
    for (const Range &range : m_ranges)
        if (range.last > page)
            return std::max(range.first, page + 1);
    return std::nullopt;
}

QList<int> PageList::pagesOf(int pageCount) const
{
    QList<int> pages;
    for (const Range &range : m_ranges)
        for (int page = std::max(1, range.first); page <= std::min(range.last, pageCount); ++page)
            pages.append(page);
    return pages;
}

QList<int> withParity(const QList<int> &pages, PageParity parity)
{
    if (parity == PageParity::All)
        return pages;
    QList<int> kept;
    for (int page : pages)
        if ((page % 2 == 1) == (parity == PageParity::Odd))
            kept.append(page);
    return kept;
}
