#pragma once

#include "booklet/print/PageList.h"

#include <QMetaType>
#include <QString>

// What the user chose in the print dialog for one print job. A new dialog always starts from
// the stored values: the default printer, 1 copy, collated, every page.
struct PrintChoice
{
    enum class Range { All, CurrentPage, Pages };

    QString printerName; // a queue's name; empty for none
    Range range = Range::All;
    PageList pages;      // with Range::Pages
    int currentPage = 1; // the page shown when printing was asked for
    PageParity parity = PageParity::All;
    int copies = 1;
    bool collate = true;

    // The pages of a booklet of `pageCount` pages that go to the printer, ascending.
    QList<int> pagesOf(int pageCount) const;
    // The first chosen page after `page`, before the booklet's length is known: pages beyond
    // the last are dropped by the one who knows it.
    std::optional<int> nextPageAfter(int page) const;
};
Q_DECLARE_METATYPE(PrintChoice)
