#pragma once

#include <QList>
#include <QStringView>
#include <optional>

// The pages typed into the print dialog's page field ("1,3,5-12"), read left to right:
// consecutive digits make a page number and any other character ends it; a "-" directly after a
// number joins it with the next number into a range, which holds every page from the first to
// the second when the second is greater, and only the two numbers otherwise. Each page counts
// once, in ascending order.
//
// The pages are kept as ranges, so that "1-999999999" costs nothing before it meets the booklet.
class PageList
{
public:
    static PageList parse(QStringView text);

    // The first page the list names after `page`, if any.
    std::optional<int> nextAfter(int page) const;
    // The pages from 1 to `pageCount` that the list names, ascending.
    QList<int> pagesOf(int pageCount) const;

private:
    struct Range
    {
        int first;
        int last;
    };
    void add(int first, int last);

    QList<Range> m_ranges; // ascending, disjoint, not touching
};

// Which pages of the chosen range go to the printer.
enum class PageParity { All, Odd, Even };
QList<int> withParity(const QList<int> &pages, PageParity parity);
