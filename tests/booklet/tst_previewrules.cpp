// The preview's rules: what the zoom and page boxes accept, the status texts and their
// placeholders, how pages are set out in each display, the placement file, and the page store.
#include "MemoryBooklet.h"
#include "PageStoreTraces.h"

#include "booklet/preview/PageArrangement.h"
#include "booklet/preview/PageStore.h"
#include "booklet/preview/PreviewInput.h"
#include "booklet/preview/PreviewPlacement.h"
#include "booklet/preview/PreviewTexts.h"
#include "booklet/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using PageDisplay = PageArrangement::Display;

} // namespace

class tst_previewrules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("zoom"); // 0: the zoom stays
        QTest::newRow("within the range") << "150" << 150;
        QTest::newRow("with its percent sign") << "150%" << 150;
        QTest::newRow("above 250 is held at 250") << "300" << 250;
        QTest::newRow("below 25 is held at 25") << "10" << 25;
        QTest::newRow("only the first percent sign goes") << "1%5%" << 0;
        QTest::newRow("a percent sign inside the number") << "1%50" << 150;
        QTest::newRow("leading blanks") << "  75" << 75;
        QTest::newRow("a trailing blank is no number") << "75 " << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-50" << 0;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("beyond a 32-bit integer") << "99999999999" << 0;
    }

    void zoomBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, zoom);
        QCOMPARE(previewinput::zoomFromBox(typed).value_or(0), zoom);
    }

    void pageBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("page"); // 0: the page stays
        QTest::newRow("a page") << "3" << 3;
        QTest::newRow("a negative number is page 1") << "-7" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("no number") << "três" << 0;
        QTest::newRow("beyond any booklet is kept for the view to bound") << "100000" << 100000;
    }

    void pageBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, page);
        QCOMPARE(previewinput::pageFromBox(typed).value_or(0), page);
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("filled");
        QTest::newRow("in order of occurrence")
            << "Imprimindo a página <page> de <pagecount> do relatório <documentname> em <printername>"
            << QStringList{"3", "12", "Report", "PDF"} << "Imprimindo a página 3 de 12 do relatório Report em PDF";
        QTest::newRow("the order in the text, not a fixed one")
            << "<documentname>: <page>" << QStringList{"Report", "7"} << "Report: 7";
        QTest::newRow("a value is not searched again") << "<page> <page>" << QStringList{"<page>", "2"}
                                                       << "<page> 2";
        QTest::newRow("placeholders beyond the values stay") << "<page> de <pagecount>" << QStringList{"1"}
                                                             << "1 de <pagecount>";
        QTest::newRow("unknown ones are plain text") << "<pagina> <page>" << QStringList{"4"} << "<pagina> 4";
    }

    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, filled);
        QCOMPARE(previewtexts::fillPlaceholders(text, values), filled);
    }

    void statusTexts()
    {
        using namespace previewtexts;
        QCOMPARE(accessingData(), QStringLiteral("Acessando os dados..."));
        QCOMPARE(pageArrived(3, true, std::nullopt, true), QStringLiteral("Desenhando página 3 do Report"));
        QCOMPARE(pageArrived(3, true, 12, true),
                 QStringLiteral("Desenhando a página 3 de 12 para o o relatório Report"));
        // The last page: its number is not below the count.
        QCOMPARE(pageArrived(12, true, 12, true), QStringLiteral("Desenhando página 12 do Report"));
        QCOMPARE(pageArrived(1, false, std::nullopt, false),
                 QStringLiteral("Calculando a página 1 para o relatório Report"));
        QCOMPARE(pageShown(2, 5), QStringLiteral("Página 2 de 5"));
        QCOMPARE(pageShown(2, std::nullopt), QStringLiteral("Página 2"));
    }

    void pagesSetOut_data()
    {
        QTest::addColumn<PageDisplay>("display");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("shown"); // pages in a view tall enough for all
        QTest::newRow("single page") << PageDisplay::SinglePage << 3 << QList<int>{3};
        QTest::newRow("two pages from an odd page") << PageDisplay::TwoPage << 3 << QList<int>{3, 4};
        QTest::newRow("two pages from an even page") << PageDisplay::TwoPage << 4 << QList<int>{3, 4};
        QTest::newRow("two pages at the end of an odd count") << PageDisplay::TwoPage << 5 << QList<int>{5};
        QTest::newRow("continuous") << PageDisplay::Continuous << 2 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("continuous pairs") << PageDisplay::ContinuousTwoPage << 2 << QList<int>{1, 2, 3, 4, 5};
    }

    void pagesSetOut()
    {
        QFETCH(PageDisplay, display);
        QFETCH(int, current);
        QFETCH(QList<int>, shown);
        const PageArrangement pages(display, QSizeF(100, 141), 5, current, 800);
        QCOMPARE(pages.pagesIn(QRectF(0, 0, 10000, 10000)), shown);
        // 2 pixels between pages, side by side and one below the other.
        if (PageArrangement::isTwoPage(display) && shown.size() > 1)
            QCOMPARE(pages.pageRect(shown[1]).left() - pages.pageRect(shown[0]).right(), 2.0);
        if (display == PageDisplay::Continuous)
            QCOMPARE(pages.pageRect(2).top() - pages.pageRect(1).bottom(), 2.0);
    }

    void continuousFrontPage()
    {
        const PageArrangement pages(PageDisplay::Continuous, QSizeF(100, 100), 5, 1, 800);
        QCOMPARE(pages.pageAt(0), 1);
        QCOMPARE(pages.pageAt(pages.pageRect(3).top()), 3);
        QCOMPARE(pages.pageAt(pages.pageRect(3).bottom() + 1), 4);
        QCOMPARE(pages.pageAt(1e9), 5);
        // Pairs: the row's first page.
        const PageArrangement pairs(PageDisplay::ContinuousTwoPage, QSizeF(100, 100), 5, 1, 800);
        QCOMPARE(pairs.pageAt(pairs.pageRect(4).top()), 3);
        // Centred across a wide view, at the margin in a narrow one.
        QCOMPARE(pages.pageRect(1).left(), 350.0);
        QCOMPARE(PageArrangement(PageDisplay::Continuous, QSizeF(100, 100), 5, 1, 50).pageRect(1).left(),
                 PageArrangement::kMargin);
    }

    void placementPulledOntoScreens_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("placed");
        const QList<QRect> screens{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
        QTest::newRow("on the first screen") << QRect(208, 131, 539, 317) << QRect(208, 131, 539, 317);
        QTest::newRow("across both screens") << QRect(1400, 100, 539, 317) << QRect(1400, 100, 539, 317);
        QTest::newRow("partly off the right screen") << QRect(2800, 900, 539, 317) << QRect(2800, 900, 539, 317);
        QTest::newRow("beyond the right screen") << QRect(4000, 100, 539, 317) << QRect(2341, 100, 539, 317);
        QTest::newRow("above every screen") << QRect(100, -900, 539, 317) << QRect(100, 0, 539, 317);
        QTest::newRow("far left and larger than a screen") << QRect(-5000, 0, 2000, 1200)
                                                           << QRect(0, 0, 1600, 1000);
    }

    void placementPulledOntoScreens()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, placed);
        QCOMPARE(pulledOntoScreens(frame, {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)}), placed);
    }

    void placementFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("RBuilder/RBuilder.ini"));
        // No file: nothing stored, every value the window's own.
        const PreviewPlacement none = PreviewPlacement::read(file);
        QVERIFY(!none.left && !none.top && !none.width && !none.height && !none.showCmd);
        QCOMPARE(none.appliedTo(QRect(208, 131, 539, 317)), QRect(208, 131, 539, 317));

        PreviewPlacement written;
        written.showCmd = PreviewPlacement::kShowNormal;
        written.left = 40;
        written.top = 50;
        written.width = 700;
        written.height = 500;
        written.write(file); // the folder is made
        QVERIFY(QFile::exists(file));
        const PreviewPlacement read = PreviewPlacement::read(file);
        QCOMPARE(read.appliedTo(QRect(208, 131, 539, 317)), QRect(40, 50, 700, 500));
        QCOMPARE(read.showCmd, std::optional<int>(1));

        // Keys missing or unreadable leave those values alone; other sections are kept.
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write("[Other]\nKey=1\n[PreviewForm]\nLeft=300\nWidth=abc\n");
        raw.close();
        const PreviewPlacement partial = PreviewPlacement::read(file);
        QCOMPARE(partial.appliedTo(QRect(208, 131, 539, 317)), QRect(300, 131, 539, 317));
        partial.write(file);
        QVERIFY(QFile(file).open(QIODevice::ReadOnly));
        QFile again(file);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QVERIFY(again.readAll().contains("[Other]"));
    }

    void pageStoreKeepsPagesOnDiskOnly()
    {
        MemoryBooklet booklet(23); // five pages, the last with three coupons
        const QList<Page> pages = booklet.pages();
        const int descriptorsBefore = openDescriptors();
        {
            PageStore store;
            // Unlinked at once: nothing in the temporary folder, even while it is in use.
            QCOMPARE(pageFilesInTemp(), QStringList());
            for (const Page &page : pages)
                store.append(page);
            QCOMPARE(store.count(), 5);
            QCOMPARE(store.page(5), pages[4]);
            QCOMPARE(store.page(1), pages[0]);
            QVERIFY_THROWS_EXCEPTION(ReportError, store.page(6));
            QVERIFY_THROWS_EXCEPTION(ReportError, store.page(0));
            store.clear();
            QCOMPARE(store.count(), 0);
            store.append(pages[2]);
            QCOMPARE(store.page(1), pages[2]);
        }
        QCOMPARE(openDescriptors(), descriptorsBefore);
    }
};

QTEST_MAIN(tst_previewrules)
#include "tst_previewrules.moc"
