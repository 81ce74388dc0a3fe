// The side pane's plain rules: the outline's shape as pages arrive, where a thumbnail goes, and
// the search status texts.
#include "booklet/sidepane/PaneRules.h"

#include <QTest>

using panerules::OutlineShape;
using panerules::SearchStatus;

Q_DECLARE_METATYPE(OutlineShape)
Q_DECLARE_METATYPE(SearchStatus)

class tst_sidepanerules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the page on display, the pages produced so far and whether production has
    // ended, then the expected page count and trailing flag. While production runs, the count
    // matches the smaller of the first two: 7 of 27 gives 7, and 1 of 0 gives 0. Once production
    // is complete, the count is every produced page, 3, and the flag is off.
    void outlineShape_data()
    {
        QTest::addColumn<int>("displayed");
        QTest::addColumn<int>("produced");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<OutlineShape>("shape");
        QTest::newRow("first page shown, more to come") << 1 << 21 << false << OutlineShape{1, true};
        QTest::newRow("page 7 shown: the outline as page 7 was made") << 7 << 27 << false << OutlineShape{7, true};
        QTest::newRow("last page made: every page, nothing after") << 1 << 3 << true << OutlineShape{3, false};
        QTest::newRow("nothing produced yet") << 1 << 0 << false << OutlineShape{0, true};
    }

    void outlineShape()
    {
        QFETCH(int, displayed);
        QFETCH(int, produced);
        QFETCH(bool, complete);
        QFETCH(OutlineShape, shape);
        QCOMPARE(panerules::outlineShape(displayed, produced, complete), shape);
    }

    void thumbnailPlacement_data()
    {
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("thumbnailWidth");
        QTest::addColumn<bool>("scrollBar");
        QTest::addColumn<int>("left");
        // A 200 wide view holds a 140 wide thumbnail with 60 to spare, 30 on the left. Wider views
        // centre it, (300 − 140) / 2 = 80, with or without a scroll bar.
        QTest::newRow("fits exactly with the dead space") << 200 << 140 << false << 30;
        QTest::newRow("wider strip: centred") << 300 << 140 << false << 80;
        QTest::newRow("wider strip with scroll bar: still centred") << 300 << 140 << true << 80;
        // Below the fitting width the left edge stays at 30 instead of following the centre, which
        // would be (190 − 140) / 2 = 25. Only with a scroll bar does it move further left, to 22
        // at a width of 185.
        QTest::newRow("narrower: at the dead space") << 190 << 140 << false << 30;
        QTest::newRow("narrower by the scroll bar: shifted left") << 185 << 140 << true << 22;
    }

    void thumbnailPlacement()
    {
        QFETCH(int, viewWidth);
        QFETCH(int, thumbnailWidth);
        QFETCH(bool, scrollBar);
        QFETCH(int, left);
        QCOMPARE(panerules::thumbnailLeft(viewWidth, thumbnailWidth, scrollBar), left);
    }

    // The three cases fit a scale of (view width − 60) / page width. 854 − 60 = 794 gives 1.0, and
    // 457 − 60 = 397 gives 0.5. A view narrower than 60 gives 0 rather than a negative scale.
    void thumbnailScaleLeavesTheDeadSpace()
    {
        QCOMPARE(panerules::thumbnailScale(854, 794), 1.0);
        QCOMPARE(panerules::thumbnailScale(457, 794), 0.5);
        QCOMPARE(panerules::thumbnailScale(40, 794), 0.0); // narrower than the dead space
    }

    // A status holds the current occurrence, the total, whether pages remain, the show-all mode
    // and the two search options. Each option that is on adds its name after a gap of ten spaces.
    void searchStatus_data()
    {
        QTest::addColumn<SearchStatus>("status");
        QTest::addColumn<QString>("text");
        const QString gap(10, u' ');
        QTest::newRow("occurrence of all found") << SearchStatus{3, 12, false, false, false, false} << "Encontrado 3 de 12";
        QTest::newRow("pages remain") << SearchStatus{1, 5, true, false, false, false} << "Encontrado 1 de 5...mais...";
        // In show-all mode only the total is printed, 5, instead of "1 de 5".
        QTest::newRow("show all") << SearchStatus{1, 5, false, true, false, false} << "Encontrado 5" + gap + "Exibir tudo";
        QTest::newRow("show all, pages remain, every option")
            << SearchStatus{2, 40, true, true, true, true}
            << "Encontrado 40...mais..." + gap + "Exibir tudo" + gap + QStringLiteral("Distinguir maiúsc./minúsc.") + gap
                   + "Palavras inteiras";
        QTest::newRow("whole words only") << SearchStatus{1, 1, false, false, false, true}
                                          << "Encontrado 1 de 1" + gap + "Palavras inteiras";
        // With nothing found the counts are still printed as they stand, 0 of 0.
        QTest::newRow("nothing found") << SearchStatus{0, 0, false, false, false, false} << "Encontrado 0 de 0";
    }

    void searchStatus()
    {
        QFETCH(SearchStatus, status);
        QFETCH(QString, text);
        QCOMPARE(panerules::searchStatusText(status), text);
    }
};

QTEST_GUILESS_MAIN(tst_sidepanerules)
#include "tst_sidepanerules.moc"
