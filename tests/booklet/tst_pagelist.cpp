// The pages a print job takes: the page field read left to right into ranges, met with the
// booklet's length, and then reduced to odd or even pages.
#include "booklet/print/PageList.h"
#include "booklet/print/PrintChoice.h"

#include <QTest>
#include <limits>

using Pages = QList<int>;

class tst_pagelist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a page field and the booklet's page count with the ascending page list that
    // parse followed by pagesOf must give.
    void pageField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<Pages>("pages");

        QTest::newRow("the help text's example") << "1,3,5-12" << 20 << Pages{1, 3, 5, 6, 7, 8, 9, 10, 11, 12};
        // A backward range gives only its two ends: "12-5" against 60 pages expects 5 and 12, not
        // the six pages between them.
        QTest::newRow("a backward range is its two ends") << "12-5" << 60 << Pages{5, 12};
        QTest::newRow("an equal range is one page") << "4-4" << 10 << Pages{4};
        QTest::newRow("repeats taken once") << "3,3,1-4,2" << 10 << Pages{1, 2, 3, 4};
        QTest::newRow("ascending whatever the order") << "9,2,7-8,1" << 10 << Pages{1, 2, 7, 8, 9};
        QTest::newRow("overlapping ranges") << "2-5,4-8" << 10 << Pages{2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("a dash with nothing after") << "5-" << 10 << Pages{5};
        // A dash with no number on one side adds no range; only the number that is there counts.
        QTest::newRow("a dash with nothing before") << "-5" << 10 << Pages{5};
        // The dash must touch the number before it to open a range, so the blank turns "2 -5" into
        // two single pages.
        QTest::newRow("a dash not right after the number") << "2 -5" << 10 << Pages{2, 5};
        // The middle number closes one range and opens the next: 2-4 and 4-6 together give 2
        // through 6, with 4 once.
        QTest::newRow("chained ranges") << "2-4-6" << 10 << Pages{2, 3, 4, 5, 6};
        QTest::newRow("letters separate") << "1a3b5" << 10 << Pages{1, 3, 5};
        QTest::newRow("blanks and semicolons separate") << " 2 ; 4 " << 10 << Pages{2, 4};
        QTest::newRow("page 0 names no page") << "0" << 10 << Pages{};
        // Page 0 is dropped from the range, not read as its start, so 0-2 keeps 1 and 2.
        QTest::newRow("a range from 0") << "0-2" << 10 << Pages{1, 2};
        QTest::newRow("empty") << "" << 10 << Pages{};
        QTest::newRow("no digit at all") << "abc-," << 10 << Pages{};
        QTest::newRow("pages beyond the last dropped") << "2,5-7" << 3 << Pages{2};
        QTest::newRow("only pages beyond the last") << "5-7" << 3 << Pages{};
        // A number past the int range is taken as the largest value, so it names a page beyond 3
        // and nothing is left.
        QTest::newRow("a huge number stands as the largest") << "99999999999999999999" << 3 << Pages{};
        // The range is cut to the page count, giving three pages and not a list of nearly a
        // billion.
        QTest::newRow("a huge range against 3 pages") << "1-999999999" << 3 << Pages{1, 2, 3};
    }

    void pageField()
    {
        QFETCH(QString, text);
        QFETCH(int, pageCount);
        QFETCH(Pages, pages);
        // Parsing needs no page count; the count is applied only when pagesOf turns the parsed
        // ranges into pages.
        QCOMPARE(PageList::parse(text).pagesOf(pageCount), pages);
    }

    // Parity is applied to a finished page list: the kept pages are those whose page number is odd
    // or even.
    void parity_data()
    {
        QTest::addColumn<Pages>("pages");
        QTest::addColumn<PageParity>("parity");
        QTest::addColumn<Pages>("kept");

        QTest::newRow("all") << Pages{1, 2, 3, 5} << PageParity::All << Pages{1, 2, 3, 5};
        QTest::newRow("odd of 5") << Pages{1, 2, 3, 4, 5} << PageParity::Odd << Pages{1, 3, 5};
        QTest::newRow("even of 5") << Pages{1, 2, 3, 4, 5} << PageParity::Even << Pages{2, 4};
        QTest::newRow("even of a list without one") << Pages{1, 7, 9} << PageParity::Even << Pages{};
        // From {5, 12}, odd keeps 5 because the number 5 is odd.
        QTest::newRow("odd of a list, by page number") << Pages{5, 12} << PageParity::Odd << Pages{5};
    }

    void parity()
    {
        QFETCH(Pages, pages);
        QFETCH(PageParity, parity);
        QFETCH(Pages, kept);
        QCOMPARE(withParity(pages, parity), kept);
    }

    // The choice of the dialog against a booklet: the range, then the parity.
    void choice_data()
    {
        // The text is parsed in every row, but it is used only when the range is Pages.
        QTest::addColumn<PrintChoice::Range>("range");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<PageParity>("parity");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<Pages>("pages");
        // Each of the last two columns is checked against a different call on the same choice.
        QTest::addColumn<int>("firstPage"); // before the page count is known; 0 for none
        QTest::newRow("all pages") << PrintChoice::Range::All << "" << 1 << PageParity::All << 3 << Pages{1, 2, 3} << 1;
        QTest::newRow("odd pages of all") << PrintChoice::Range::All << "" << 1 << PageParity::Odd << 5 << Pages{1, 3, 5} << 1;
        // With the count unknown, even parity still names page 2 as the first page, although a
        // one-page booklet has no page 2.
        QTest::newRow("even pages of one page") << PrintChoice::Range::All << "" << 1 << PageParity::Even << 1 << Pages{} << 2;
        QTest::newRow("current page") << PrintChoice::Range::CurrentPage << "" << 3 << PageParity::All << 5 << Pages{3} << 3;
        // The current page 3 is odd, so with even parity the choice holds no page and
        // nextPageAfter has nothing to give.
        QTest::newRow("current page, even") << PrintChoice::Range::CurrentPage << "" << 3 << PageParity::Even << 5 << Pages{} << 0;
        // The first page of a listed range is its lowest page, here 5 from "12-5", whatever order
        // the text gives.
        QTest::newRow("listed pages") << PrintChoice::Range::Pages << "12-5" << 2 << PageParity::All << 60 << Pages{5, 12} << 5;
        QTest::newRow("listed pages, even") << PrintChoice::Range::Pages << "1-6" << 2 << PageParity::Even << 4 << Pages{2, 4} << 2;
    }

    void choice()
    {
        QFETCH(PrintChoice::Range, range);
        QFETCH(QString, text);
        QFETCH(int, currentPage);
        QFETCH(PageParity, parity);
        QFETCH(int, pageCount);
        QFETCH(Pages, pages);
        QFETCH(int, firstPage);
        // The fields are set one by one, so every row builds a choice in the same way for every
        // kind of range.
        PrintChoice chosen;
        chosen.range = range;
        chosen.pages = PageList::parse(text);
        chosen.currentPage = currentPage;
        chosen.parity = parity;
        QCOMPARE(chosen.pagesOf(pageCount), pages);
        // nextPageAfter(0) asks for the first page to print; value_or(0) turns an empty result
        // into the 0 that the rows use for none.
        QCOMPARE(chosen.nextPageAfter(0).value_or(0), firstPage);
    }
};

// Only QImage and logic are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_pagelist)
#include "tst_pagelist.moc"
