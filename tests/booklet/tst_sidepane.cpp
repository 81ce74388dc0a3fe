// The preview's side pane as a user meets it: the outline and thumbnails of the produced pages,
// the pane menu, and the text search with its status texts, occurrences and highlights.
#include "OpenPreview.h"

#include "booklet/preview/PreviewSearch.h"
#include "booklet/sidepane/OutlineTree.h"
#include "booklet/sidepane/SearchPanel.h"
#include "booklet/sidepane/SidePane.h"
#include "booklet/sidepane/ThumbnailStrip.h"

#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using Command = PreviewToolBar::Command;
using Occurrence = SearchPanel::Occurrence;

// Ten spaces between the counts and the names of active options in the status text, as in
// "Encontrado 0 de 0" followed by the gap and "Distinguir maiúsc./minúsc.".
const QString kGap(10, u' ');

SidePane &pane(OpenPreview &preview)
{
    return *preview.window.sidePane();
}

SearchPanel &panel(OpenPreview &preview)
{
    return *pane(preview).searchPanel();
}

// Flattens two levels: top-level captions as they are, children indented by two spaces, giving for
// example {"Principal", "  Página 1", "  Página 2"}; any deeper levels are left out.
QStringList outlineCaptions(const OutlineTree &tree)
{
    QStringList captions;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree.topLevelItem(i);
        captions << top->text(0);
        for (int k = 0; k < top->childCount(); ++k)
            captions << QStringLiteral("  ") + top->child(k)->text(0);
    }
    return captions;
}

// Opens the search panel and searches for `text` with the options as they are, to the end.
bool searchFor(OpenPreview &preview, const QString &text)
{
    // Triggered only when unchecked, because triggering the command again hides the panel, as
    // paneMenuHidesAndShowsTreeAndStrip shows.
    if (!preview.command(Command::TextSearch)->isChecked())
        preview.command(Command::TextSearch)->trigger();
    QLineEdit *box = panel(preview).searchBox();
    box->setFocus();
    // Selecting everything first makes the typed text replace the box's content, placeholder
    // included.
    box->selectAll();
    QTest::keyClicks(box, text);
    // Return starts the search; false comes back if it has not become Active within 60 s, so
    // callers wrap the call in QVERIFY.
    QTest::keyClick(box, Qt::Key_Return);
    return QTest::qWaitFor([&] { return preview.window.search().state() == PreviewSearch::State::Active; }, 60000);
}

QString searchStatus(OpenPreview &preview)
{
    return preview.window.searchStatus()->text();
}

void setOption(OpenPreview &preview, const char *name, bool on)
{
    // Found by object name among the options menu's children, and triggered only when its state
    // differs, so calling it twice with the same value changes nothing.
    QAction *option = panel(preview).optionsMenu()->findChild<QAction *>(QLatin1String(name));
    QVERIFY(option);
    if (option->isChecked() != on)
        option->trigger();
}

} // namespace

class tst_sidepane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Brazilian Portuguese becomes the default QLocale for every test here, set before any
        // preview opens.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    void threePagesGiveThreeNodesAndThumbnails()
    {
        // 15 installments at five per page give three pages, hence three page nodes.
        OpenPreview preview(15);
        QTRY_VERIFY(preview.production().isComplete());
        QVERIFY(pane(preview).isVisible());
        QCOMPARE(pane(preview).notebook()->currentWidget(), pane(preview).outline());
        QVERIFY(pane(preview).notebook()->tabBar()->isVisible());
        QCOMPARE(outlineCaptions(*pane(preview).outline()),
                 (QStringList{"Principal", "  Página 1", "  Página 2", "  Página 3"}));
        QVERIFY(pane(preview).outline()->topLevelItem(0)->isExpanded());
        // The pane is as wide as the search panel's widest row, and no narrower.
        QCOMPARE(pane(preview).minimumWidth(), panel(preview).sizeHint().width());
        QCOMPARE(pane(preview).width(), pane(preview).minimumWidth());

        OutlineTree *tree = pane(preview).outline();
        // A click on a page node shows that page; a click on the root node returns to page 1.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->pageNode(3)).center());
        QCOMPARE(preview.view().currentPage(), 3);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
        QCOMPARE(preview.view().currentPage(), 1);

        ThumbnailStrip *strip = pane(preview).thumbnails();
        pane(preview).notebook()->setCurrentWidget(strip);
        QTRY_COMPARE(strip->pageCount(), 3);
        // Scaled to the strip's width less the dead space on both sides.
        const QRect first = strip->thumbnailRect(1);
        // 30 pixels are left on each side of the thumbnail, 60 in all.
        QCOMPARE(first.width(), strip->width() - 60);
        // QRect's bottom is inclusive, so the next thumbnail starts one pixel past it, after a
        // 30-pixel gap.
        QCOMPARE(strip->thumbnailRect(2).top(), first.bottom() + 1 + 30);
        // Scrolled to the end first, so thumbnail 3 is in sight when it is clicked.
        strip->verticalScrollBar()->setValue(strip->verticalScrollBar()->maximum());
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->thumbnailRect(3).center());
        QCOMPARE(preview.view().currentPage(), 3);
        // Thumbnails are painted only when in sight, and only a few are kept.
        QVERIFY(strip->cachedThumbnails() <= 3);
    }

    void outlineEndsWithMoreWhilePagesRemain()
    {
        // 2000 installments give 400 pages; once settled, the outline lists only page 1 and ends
        // with an empty item and "...mais...".
        OpenPreview preview(2000); // 400 pages
        QVERIFY(preview.settled());
        OutlineTree *tree = pane(preview).outline();
        QCOMPARE(outlineCaptions(*tree), (QStringList{"Principal", "  Página 1", "", "...mais..."}));
        // Top-level item 2 is "...mais..."; clicking it moves to page 2 and adds that page's node.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(2)).center());
        QCOMPARE(preview.view().currentPage(), 2);
        QCOMPARE(outlineCaptions(*tree), (QStringList{"Principal", "  Página 1", "  Página 2", "", "...mais..."}));
        // A selected node of another page loses its selection when the page changes.
        tree->setCurrentItem(tree->pageNode(1));
        preview.command(Command::NextPage)->trigger();
        QCOMPARE(preview.view().currentPage(), 3);
        QVERIFY(tree->selectedItems().isEmpty());

        // Jumping to the last page has every page produced, after which the extra top-level items
        // are gone and only "Principal" with its 400 children remains.
        preview.command(Command::LastPage)->trigger();
        QTRY_COMPARE(preview.view().currentPage(), 400);
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 400);
        QCOMPARE(pane(preview).thumbnails()->pageCount(), 400);
    }

    void paneMenuHidesAndShowsTreeAndStrip()
    {
        OpenPreview preview(3);
        QTRY_VERIFY(pane(preview).isVisible());
        SidePane &side = pane(preview);
        QStringList items;
        for (QAction *item : side.menu()->actions())
            items << item->text();
        // The order of these four items matters: indexes 2 and 3 expand and collapse the outline
        // below.
        QCOMPARE(items, (QStringList{"Esconde croqui", "Ocultar miniaturas", "Expande croqui", "Contrai croqui"}));

        // With the outline hidden, the thumbnails are the notebook's only tab, so the tab bar
        // hides while the pane stays.
        side.outlineToggle()->trigger();
        QCOMPARE(side.outlineToggle()->text(), QStringLiteral("Mostra croqui"));
        QVERIFY(!side.notebook()->tabBar()->isVisible());
        QVERIFY(side.isVisible());
        // The page view's menu offers the same items, captions and all.
        QCOMPARE(preview.view().contextMenu()->actions().at(6)->text(), QStringLiteral("Mostra croqui"));
        preview.view().contextMenu()->actions().at(7)->trigger();
        QCOMPARE(side.thumbnailsToggle()->text(), QStringLiteral("Exibir miniaturas"));
        QVERIFY(!side.isVisible());

        // The search panel alone keeps the pane.
        preview.command(Command::TextSearch)->trigger();
        QVERIFY(side.isVisible());
        QVERIFY(!side.notebook()->isVisible());
        // With only the thumbnails back the notebook shows without a tab bar; the bar returns once
        // the outline makes two tabs.
        side.thumbnailsToggle()->trigger();
        QVERIFY(side.notebook()->isVisible());
        QVERIFY(!side.notebook()->tabBar()->isVisible());
        side.outlineToggle()->trigger();
        QVERIFY(side.notebook()->tabBar()->isVisible());
        // Both hidden again, closing the search panel hides the pane.
        side.outlineToggle()->trigger();
        side.thumbnailsToggle()->trigger();
        QVERIFY(side.isVisible());
        preview.command(Command::TextSearch)->trigger();
        QVERIFY(!side.isVisible());

        // The outline is shown again before the expand and collapse items are tried.
        side.outlineToggle()->trigger();
        side.menu()->actions().at(3)->trigger();
        QVERIFY(!side.outline()->topLevelItem(0)->isExpanded());
        side.menu()->actions().at(2)->trigger();
        QVERIFY(side.outline()->topLevelItem(0)->isExpanded());
    }

    void searchPanelAtStart()
    {
        // Before any search: fixed height, the placeholder as the box's actual text, all four
        // occurrence buttons and "Pronto" disabled, and only the search button enabled.
        OpenPreview preview(3);
        preview.command(Command::TextSearch)->trigger();
        SearchPanel &search = panel(preview);
        QVERIFY(search.isVisible());
        QCOMPARE(search.height(), SearchPanel::kHeight);
        QCOMPARE(search.searchBox()->text(), QStringLiteral("<Texto a localizar>"));
        QCOMPARE(search.searchBox()->toolTip(), QStringLiteral("Digite o texto a ser localizado"));
        QCOMPARE(search.occurrenceButton(Occurrence::First)->toolTip(), QStringLiteral("Localizar primeira"));
        QCOMPARE(search.occurrenceButton(Occurrence::Prior)->toolTip(), QStringLiteral("Localizar anterior"));
        QCOMPARE(search.occurrenceButton(Occurrence::Next)->toolTip(), QStringLiteral("Localizar próxima"));
        QCOMPARE(search.occurrenceButton(Occurrence::Last)->toolTip(), QStringLiteral("Localizar última"));
        for (Occurrence which : {Occurrence::First, Occurrence::Prior, Occurrence::Next, Occurrence::Last})
            QVERIFY(!search.occurrenceButton(which)->isEnabled());
        QCOMPARE(search.searchButton()->text(), QStringLiteral("Localizar texto"));
        QCOMPARE(search.searchButton()->toolTip(), QStringLiteral("Localizar texto no relatório"));
        QVERIFY(search.searchButton()->isEnabled());
        QCOMPARE(search.doneButton()->text(), QStringLiteral("Pronto"));
        QCOMPARE(search.doneButton()->toolTip(), QStringLiteral("Limpar a consulta"));
        QVERIFY(!search.doneButton()->isEnabled());

        // Separators are written as "-" and checked options get "*", so the list shows that
        // searching from the first page is the default.
        QStringList options;
        for (QAction *option : search.optionsMenu()->actions())
            options << (option->isSeparator() ? QStringLiteral("-")
                                              : option->text() + (option->isChecked() ? "*" : ""));
        QCOMPARE(options, (QStringList{"Exibir tudo", "Distinguir maiúsc./minúsc.", "Palavras inteiras", "-",
                                       "Iniciar busca na primeira página*", "Iniciar busca na página atual"}));

        // Focus alone selects the placeholder, so typing replaces it.
        search.searchBox()->setFocus();
        QTRY_COMPARE(search.searchBox()->selectedText(), QStringLiteral("<Texto a localizar>"));
    }

    void clientNameFoundOnEveryCoupon()
    {
        // The name is printed once on each of the 12 coupons.
        OpenPreview preview(12); // pages of 5, 5 and 2 coupons
        QVERIFY(searchFor(preview, QStringLiteral("maria da silva")));
        QCOMPARE(searchStatus(preview), QStringLiteral("Encontrado 1 de 12"));
        SearchPanel &search = panel(preview);
        for (Occurrence which : {Occurrence::First, Occurrence::Prior, Occurrence::Next, Occurrence::Last})
            QVERIFY(search.occurrenceButton(which)->isEnabled());
        QVERIFY(search.doneButton()->isEnabled());
        // The search button stays disabled while a search is active.
        QVERIFY(!search.searchButton()->isEnabled());
        QTest::mouseClick(search.occurrenceButton(Occurrence::Next), Qt::LeftButton);
        QCOMPARE(searchStatus(preview), QStringLiteral("Encontrado 2 de 12"));
        QTest::mouseClick(search.occurrenceButton(Occurrence::Last), Qt::LeftButton);
        // Occurrence 12 lies on page 3 with coupons 11 and 12; two Prior clicks reach occurrence
        // 10 on page 2.
        QCOMPARE(searchStatus(preview), QStringLiteral("Encontrado 12 de 12"));
        QCOMPARE(preview.view().currentPage(), 3);
        QTest::mouseClick(search.occurrenceButton(Occurrence::Prior), Qt::LeftButton);
        QTest::mouseClick(search.occurrenceButton(Occurrence::Prior), Qt::LeftButton);
        QCOMPARE(preview.view().currentPage(), 2);
        QTest::mouseClick(search.occurrenceButton(Occurrence::First), Qt::LeftButton);
        QCOMPARE(preview.view().currentPage(), 1);
        QCOMPARE(searchStatus(preview), QStringLiteral("Encontrado 1 de 12"));

        // Case-sensitive, lower case no longer finds the upper-case name; the option is named.
        setOption(preview, "caseSensitiveOption", true);
        QVERIFY(search.searchButton()->isEnabled());
        QVERIFY(searchFor(preview, QStringLiteral("maria da silva")));
        QCOMPARE(searchStatus(preview), QStringLiteral("Encontrado 0 de 0") + kGap + "Distinguir maiúsc./minúsc.");
        for (Occurrence which : {Occurrence::First, Occurrence::Prior, Occurrence::Next, Occurrence::Last})
            QVERIFY(!search.occurrenceButton(which)->isEnabled());

        setOption(preview, "caseSensitiveOption", false);
        // With "Exibir tudo" the status shows the total alone, without a position.
        setOption(preview, "showAllOption", true);
        QVERIFY(searchFor(preview, QStringLiteral("Maria")));
        QCOMPARE(searchStatus(preview), QStringLiteral("Encontrado 12") + kGap + "Exibir tudo");

        // "Pronto" clears the status and disables the buttons again.
        QTest::mouseClick(search.doneButton(), Qt::LeftButton);
        QCOMPARE(searchStatus(preview), QString());
        QVERIFY(!search.doneButton()->isEnabled());
        QVERIFY(!search.occurrenceButton(Occurrence::First)->isEnabled());
    }

    void wholeWords_data()
    {
        // The option is on in every row and case is ignored: "SIL" only begins a word, "parc" is
        // followed by the full stop of "Parc.:" and "silva" by a blank.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::newRow("first letters of a word") << "SIL" << "Encontrado 0 de 0";
        QTest::newRow("word before a full stop") << "parc" << "Encontrado 1 de 12";
        QTest::newRow("word before a blank") << "silva" << "Encontrado 1 de 12";
    }

    void wholeWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, status);
        OpenPreview preview(12);
        setOption(preview, "wholeWordsOption", true);
        QVERIFY(searchFor(preview, text));
        QCOMPARE(searchStatus(preview), status + kGap + "Palavras inteiras");
    }

    void longSearchCanBeCancelledAndReachesTheLastPage()
    {
        // The text is only on the last page, so the search has to go through all 400 pages.
        OpenPreview preview(2000); // 400 pages, "2000 de 2000" on the last only
        QVERIFY(preview.settled());
        preview.command(Command::TextSearch)->trigger();
        SearchPanel &search = panel(preview);
        // Typing alone starts a search, and while it runs "Pronto" reads "Cancelar".
        preview.typeInto(search.searchBox(), QStringLiteral("2000 de 2000"));
        QCOMPARE(preview.window.search().state(), PreviewSearch::State::Running);
        QCOMPARE(search.doneButton()->text(), QStringLiteral("Cancelar"));
        // "...mais..." follows the counts while pages remain.
        QTRY_VERIFY(searchStatus(preview).startsWith(QStringLiteral("Encontrado 0 de 0...mais...")));
        QTest::mouseClick(search.doneButton(), Qt::LeftButton);
        QCOMPARE(searchStatus(preview), QStringLiteral("Busca de texto cancelada"));
        QCOMPARE(search.doneButton()->text(), QStringLiteral("Pronto"));
        QVERIFY(!search.doneButton()->isEnabled());
        QVERIFY(search.searchButton()->isEnabled());

        // Searching again runs to the end, up to 60 s, and shows page 400 with its one occurrence.
        QTest::mouseClick(search.searchButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(preview.view().currentPage(), 400, 60000);
        QTRY_COMPARE(searchStatus(preview), QStringLiteral("Encontrado 1 de 1"));
    }

    void cancellingProductionClosesThePanel()
    {
        OpenPreview preview(2000);
        QTRY_VERIFY(preview.view().pageCount() >= 1);
        preview.command(Command::TextSearch)->trigger();
        preview.command(Command::LastPage)->trigger();
        // Closing during production stops it, hides the panel and disables the search command.
        QTest::mouseClick(preview.toolBar().closeButton(), Qt::LeftButton);
        QVERIFY(preview.window.isStopped());
        QVERIFY(!panel(preview).isVisible());
        QVERIFY(!preview.command(Command::TextSearch)->isEnabled());
    }

    void nextPreviewStartsAfresh()
    {
        {
            OpenPreview preview(3);
            setOption(preview, "wholeWordsOption", true);
            setOption(preview, "fromCurrentPageOption", true);
            QVERIFY(searchFor(preview, QStringLiteral("MARIA")));
            // Closed with options changed and a search done; the next preview must show none of
            // it.
            preview.window.reject();
        }
        OpenPreview preview(3);
        preview.command(Command::TextSearch)->trigger();
        QCOMPARE(panel(preview).searchBox()->text(), QStringLiteral("<Texto a localizar>"));
        const textsearch::Query query = panel(preview).query();
        QVERIFY(!query.wholeWords && !query.caseSensitive && !panel(preview).showAll());
        QVERIFY(!panel(preview).startsAtCurrentPage());
    }

    // The value is right-aligned in its box: its highlight must lie on its printed digits.
    void highlightCoversARightAlignedValue()
    {
        // One installment, one page; a large window at actual size, scrolled fully right.
        OpenPreview preview(1);
        preview.window.resize(1300, 1200);
        QTRY_VERIFY(preview.production().isComplete());
        preview.command(Command::TextSearch)->trigger();
        preview.command(Command::ActualSize)->trigger();
        preview.view().horizontalScrollBar()->setValue(preview.view().horizontalScrollBar()->maximum());
        QVERIFY(searchFor(preview, QStringLiteral("1.234,50")));
        QCOMPARE(searchStatus(preview), QStringLiteral("Encontrado 1 de 1"));
        // Captured with the highlight, then again after "Pronto", for a pixel-by-pixel comparison
        // at the same size.
        const QImage marked = preview.view().viewport()->grab().toImage();
        // "Pronto" takes the highlight away again.
        QTest::mouseClick(panel(preview).doneButton(), Qt::LeftButton);
        const QImage plain = preview.view().viewport()->grab().toImage();
        QCOMPARE(marked.size(), plain.size());

        // lit is the bounding box of every pixel exactly in the palette's highlight colour.
        const QRgb highlight = preview.view().palette().color(QPalette::Highlight).rgb();
        QRect lit;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixel(x, y) == highlight)
                    lit |= QRect(x, y, 1, 1);
        QVERIFY(!lit.isEmpty());
        // The printed digits in the highlighted rows, and a little to the right; just left of them
        // lies the "$" that was not searched for.
        QRect digits;
        // Dark pixels of the plain capture in the highlighted rows, from the highlight's left edge
        // to 8 pixels past its right edge, kept inside the image.
        for (int y = lit.top(); y <= lit.bottom(); ++y)
            for (int x = lit.left(); x <= std::min(plain.width() - 1, lit.right() + 8); ++x)
                if (qGray(plain.pixel(x, y)) < 128)
                    digits |= QRect(x, y, 1, 1);
        QVERIFY(!digits.isEmpty());
        // The digits must lie inside the highlight, with one pixel to spare on each side.
        QVERIFY2(lit.adjusted(-1, -1, 1, 1).contains(digits),
                 qPrintable(QStringLiteral("highlight %1,%2 %3x%4, digits %5,%6 %7x%8")
                                .arg(lit.x()).arg(lit.y()).arg(lit.width()).arg(lit.height())
                                .arg(digits.x()).arg(digits.y()).arg(digits.width()).arg(digits.height())));
        // It starts and ends where the printed digits do.
        QVERIFY(std::abs(lit.right() - digits.right()) <= 2);
        // Edge tolerances: at most 2 pixels on the right, 3 on the left.
        QVERIFY(std::abs(lit.left() - digits.left()) <= 3);
        // The digits are drawn again in the highlighted-text colour, not left dark.
        for (int y = digits.top(); y <= digits.bottom(); ++y)
            for (int x = digits.left(); x <= digits.right(); ++x)
                QVERIFY(qGray(marked.pixel(x, y)) >= 128 || marked.pixel(x, y) != plain.pixel(x, y));
    }
};

// QTEST_MAIN creates the application object for widget tests and runs every slot of tst_sidepane.
QTEST_MAIN(tst_sidepane)
#include "tst_sidepane.moc"
