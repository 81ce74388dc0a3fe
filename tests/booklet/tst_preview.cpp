// The booklet preview as a user meets it: page 1 at once however long the booklet, production in
// portions that can be cancelled, the toolbar's zoom, page and display controls, the status
// texts, the window's placement between runs, and a bar code that a reader decodes on screen.
#include "BarCodeReader.h"
#include "MemoryBooklet.h"
#include "OpenPreview.h"
#include "PageStoreTraces.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PageView.h"
#include "booklet/preview/PreviewPlacement.h"
#include "booklet/preview/PreviewToolBar.h"
#include "booklet/preview/PreviewWindow.h"
#include "booklet/print/PrintPreviewer.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

using Command = PreviewToolBar::Command;

} // namespace

class tst_preview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test of this run.
    void initTestCase()
    {
        // The placement file goes to a folder of the test's own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        // A run that has QUELPO_EXPECTED_PLACEMENT set is the second process started by
        // placementFirstUseAndBetweenRuns; it must read the file the first process wrote, so the
        // file is kept.
        if (!qEnvironmentVariableIsSet("QUELPO_EXPECTED_PLACEMENT"))
            QFile::remove(PreviewPlacement::filePath());
    }

    void cleanup()
    {
        // Removing the file after each test makes every test start from the first-use placement.
        if (!qEnvironmentVariableIsSet("QUELPO_EXPECTED_PLACEMENT"))
            QFile::remove(PreviewPlacement::filePath());
    }

    void longBookletShowsPageOneAtOnceAndProducesInPortions()
    {
        // In this file's counts a page holds five coupons: 2000 rows give 400 pages, 23 give 5,
        // and row 120 ends page 24.
        OpenPreview preview(2000); // 400 pages
        // QTRY_COMPARE runs the event loop until production has put out page 1.
        QTRY_COMPARE(preview.view().pageCount() >= 1, true);
        QCOMPARE(preview.view().currentPage(), 1);
        QVERIFY(preview.window.pageStore().count() < 400);
        QVERIFY(preview.settled());
        // A portion ahead of the page shown, then rest: "Fechar", page status, next and last on.
        QCOMPARE(preview.window.pageStore().count(), 1 + PageProduction::kPortion);
        QCOMPARE(preview.toolBar().closeButton()->text(), QStringLiteral("Fechar"));
        QCOMPARE(preview.status(), QStringLiteral("Página 1"));
        QVERIFY(!preview.command(Command::FirstPage)->isEnabled());
        QVERIFY(!preview.command(Command::PriorPage)->isEnabled());
        QVERIFY(preview.command(Command::NextPage)->isEnabled());
        QVERIFY(preview.command(Command::LastPage)->isEnabled());
        QCOMPARE(preview.view().viewport()->cursor().shape(), Qt::OpenHandCursor);

        // Beyond the produced pages: production goes on, and the page shows once it exists.
        preview.typeInto(preview.toolBar().pageBox(), QStringLiteral("60"));
        // Asking for a page not yet produced restarts production, and the close button reads
        // "Cancelar" while it runs.
        QCOMPARE(preview.toolBar().closeButton()->text(), QStringLiteral("Cancelar"));
        // Printing waits until no pages are being produced.
        QSignalSpy printing(&preview.window, &PreviewWindow::printRequested);
        // Print is held back while pages are produced: no signal, a wait cursor. Once production
        // has settled, the same trigger emits once.
        preview.command(Command::Print)->trigger();
        QCOMPARE(printing.count(), 0);
        QCOMPARE(preview.window.cursor().shape(), Qt::WaitCursor);
        QTRY_COMPARE(preview.view().currentPage(), 60);
        QVERIFY(preview.settled());
        // Reaching page 60 again runs a portion past it before resting.
        QCOMPARE(preview.window.pageStore().count(), 60 + PageProduction::kPortion);
        QCOMPARE(preview.status(), QStringLiteral("Página 60"));
        preview.command(Command::Print)->trigger();
        QCOMPARE(printing.count(), 1);

        // The last page waits for the rest, then the count is known.
        preview.command(Command::LastPage)->trigger();
        QTRY_COMPARE(preview.view().currentPage(), 400);
        // The total appears in the status only once every page exists; page 60 showed no count.
        QCOMPARE(preview.status(), QStringLiteral("Página 400 de 400"));
        QVERIFY(!preview.command(Command::NextPage)->isEnabled());
        QVERIFY(!preview.command(Command::LastPage)->isEnabled());
        QVERIFY(preview.command(Command::PriorPage)->isEnabled());
        QCOMPARE(preview.toolBar().closeButton()->text(), QStringLiteral("Fechar"));
        QCOMPARE(preview.window.cursor().shape(), Qt::ArrowCursor);
    }

    void cancelLeavesOnlyClose()
    {
        OpenPreview preview(2000);
        QTRY_COMPARE(preview.view().pageCount() >= 1, true);
        preview.command(Command::LastPage)->trigger();
        QVERIFY(preview.production().isProducing());
        // While producing, the close button cancels; the window then stops with every command off
        // but close, and a second click closes it.
        QTest::mouseClick(preview.toolBar().closeButton(), Qt::LeftButton);
        QVERIFY(!preview.production().isProducing());
        QVERIFY(preview.window.isStopped());
        QVERIFY(preview.window.pageStore().count() < 400);
        QCOMPARE(preview.toolBar().closeButton()->text(), QStringLiteral("Fechar"));
        // The object name in the failure message says which command was still enabled.
        for (Command c : {Command::Print, Command::TextSearch, Command::WholePage, Command::PageWidth,
                          Command::ActualSize, Command::FirstPage, Command::PriorPage, Command::NextPage,
                          Command::LastPage, Command::SinglePage, Command::Continuous, Command::TwoPage,
                          Command::ContinuousTwoPage})
            QVERIFY2(!preview.command(c)->isEnabled(), qPrintable(preview.command(c)->objectName()));
        QVERIFY(!preview.toolBar().zoomBox()->isEnabled());
        QVERIFY(!preview.toolBar().pageBox()->isEnabled());
        QVERIFY(preview.toolBar().closeButton()->isEnabled());
        QTest::mouseClick(preview.toolBar().closeButton(), Qt::LeftButton);
        QVERIFY(!preview.window.isVisible());
    }

    void closingWhileProducingLeavesNothingBehind()
    {
        // Descriptors are counted before the preview exists and after its scope ends, so any file
        // or handle left open by production shows as a difference.
        const int descriptorsBefore = openDescriptors();
        {
            OpenPreview preview(2000);
            QTRY_COMPARE(preview.view().pageCount() >= 1, true);
            preview.command(Command::LastPage)->trigger();
            QVERIFY(preview.production().isProducing());
            // Even while producing, no page files appear in the temporary folder.
            QCOMPARE(pageFilesInTemp(), QStringList());
            // Escape closes the window while pages are still being produced; closing stops
            // production and saves the placement file.
            QTest::keyClick(preview.view().viewport(), Qt::Key_Escape);
            QVERIFY(!preview.window.isVisible());
            QVERIFY(!preview.production().isProducing());
            QVERIFY(QFile::exists(PreviewPlacement::filePath()));
        }
        QCOMPARE(pageFilesInTemp(), QStringList());
        QCOMPARE(openDescriptors(), descriptorsBefore);
    }

    void statusTextsAndControlsOfAOnePageBooklet()
    {
        MemoryBooklet booklet(3);
        PreviewWindow window(*booklet.report, nullptr);
        QStringList seen;
        const auto note = [&] { seen << window.pageStatus()->text(); };
        // The status is noted when production starts and after each page, so seen holds the texts
        // shown in order: the data access text, then the drawing text.
        connect(&window.production(), &PageProduction::producingChanged, this, [&](bool producing) {
            if (producing)
                note();
        });
        connect(&window.production(), &PageProduction::pageProduced, this, note);
        window.show();
        // Three rows fit on one page, so the status gives the count at once.
        QTRY_COMPARE(window.pageStatus()->text(), QStringLiteral("Página 1 de 1"));
        QCOMPARE(seen, (QStringList{QStringLiteral("Acessando os dados..."),
                                    QStringLiteral("Desenhando página 1 do Report")}));
        PreviewToolBar &toolBar = *window.toolBar();
        for (Command c : {Command::FirstPage, Command::PriorPage, Command::NextPage, Command::LastPage})
            QVERIFY(!toolBar.action(c)->isEnabled());
        // The start state: the whole page, single-page display.
        QVERIFY(toolBar.action(Command::WholePage)->isChecked());
        QVERIFY(toolBar.action(Command::SinglePage)->isChecked());
        QVERIFY(toolBar.action(Command::Print)->isEnabled());
        QVERIFY(!toolBar.action(Command::Email)->isVisible());
        QVERIFY(!toolBar.action(Command::SearchCriteria)->isVisible());
        QCOMPARE(toolBar.pageBox()->text(), QStringLiteral("1"));
        QCOMPARE(window.pageStatus()->width(), 275);
        QCOMPARE(window.windowTitle(), QStringLiteral("Visualizando impressão"));
        QCOMPARE(toolBar.closeButton()->text(), QStringLiteral("Fechar"));
    }

    void emptyListGivesOneBlankPageAndNoMessage()
    {
        // The answerer closes any dialog that appears; its count must stay 0, so an empty list
        // shows no message.
        DialogAnswerer none(DialogAnswerer::closeWindow(), 0);
        OpenPreview preview(0);
        QVERIFY(preview.window.isVisible());
        QVERIFY(preview.settled());
        QCOMPARE(preview.window.pageStore().count(), 1);
        // With no rows there is still one page, and it has nothing to draw.
        QVERIFY(preview.window.pageStore().page(1).commands.isEmpty());
        QCOMPARE(preview.status(), QStringLiteral("Página 1 de 1"));
        QCOMPARE(none.count(), 0);
    }

    void aFailureEndsProductionWithItsOwnMessage()
    {
        MemoryBooklet booklet(200);
        booklet.installments->nextFailure = QStringLiteral("Unable to complete network request to host \"localhost\"");
        // The row source fails when production moves to row 120, the first row after page 24's
        // last coupon.
        booklet.installments->failingRow = 120; // moving past page 24's last coupon
        PreviewWindow window(*booklet.report, nullptr);
        // Non-modal, show() returns at once, so the test goes on while the answerer presses OK on
        // the error box.
        window.setModal(false);
        DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        window.show();
        QTRY_VERIFY(window.pageStore().count() > 0);
        // requestAll drives production past the first portion up to the failing row.
        window.production().requestAll();
        QTRY_VERIFY(answer.count() == 1);
        QVERIFY2(answer.seen().text.contains(QStringLiteral("Unable to complete network request")),
                 qPrintable(answer.seen().text));
        QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        QVERIFY(window.isStopped());
        QVERIFY(!window.production().isProducing());
        QVERIFY(!window.toolBar()->action(Command::Print)->isEnabled());
        // The store keeps 23 pages after the failure, and Print stays off.
        QCOMPARE(window.pageStore().count(), 23);
    }

    void zoomToggleGroup()
    {
        OpenPreview preview(10);
        QVERIFY(preview.settled());
        QCOMPARE(preview.checkedZoomToggles(), QStringList{QStringLiteral("wholePageToggle")});
        const QString wholePage = preview.toolBar().zoomBox()->text();
        QVERIFY(wholePage.endsWith(u'%'));

        // A typed zoom applies the value and unchecks every zoom toggle.
        preview.typeInto(preview.toolBar().zoomBox(), QStringLiteral("150%"));
        QCOMPARE(preview.view().zoom(), 150.0);
        QCOMPARE(preview.toolBar().zoomBox()->text(), QStringLiteral("150%"));
        QCOMPARE(preview.checkedZoomToggles(), QStringList());

        // 300 is cut to the 250 % maximum; 0 is refused, so the zoom stays 250 and the box keeps
        // the text as typed.
        preview.typeInto(preview.toolBar().zoomBox(), QStringLiteral("300"));
        QCOMPARE(preview.toolBar().zoomBox()->text(), QStringLiteral("250%"));
        preview.typeInto(preview.toolBar().zoomBox(), QStringLiteral("0"));
        QCOMPARE(preview.view().zoom(), 250.0);
        QCOMPARE(preview.toolBar().zoomBox()->text(), QStringLiteral("0")); // as typed; nothing changed

        preview.command(Command::ActualSize)->trigger();
        QCOMPARE(preview.view().zoom(), 100.0);
        QCOMPARE(preview.checkedZoomToggles(), QStringList{QStringLiteral("actualSizeToggle")});
        // Typing the same 100 % still unchecks Actual Size: only the toggle itself keeps it
        // checked.
        preview.typeInto(preview.toolBar().zoomBox(), QStringLiteral("100"));
        QCOMPARE(preview.checkedZoomToggles(), QStringList());

        preview.command(Command::PageWidth)->trigger();
        QCOMPARE(preview.checkedZoomToggles(), QStringList{QStringLiteral("pageWidthToggle")});
        QVERIFY(preview.view().zoom() > 25);

        // The zoom tool: 20 points a click over the page, out with Shift, no toggle on.
        preview.view().zoomToolAction()->trigger();
        preview.typeInto(preview.toolBar().zoomBox(), QStringLiteral("100"));
        const QPoint onPage = preview.view().viewport()->rect().center();
        QTest::mouseClick(preview.view().viewport(), Qt::LeftButton, Qt::NoModifier, onPage);
        QCOMPARE(preview.view().zoom(), 120.0);
        QTest::mouseClick(preview.view().viewport(), Qt::LeftButton, Qt::ShiftModifier, onPage);
        QTest::mouseClick(preview.view().viewport(), Qt::LeftButton, Qt::ShiftModifier, onPage);
        QCOMPARE(preview.view().zoom(), 80.0);
        QCOMPARE(preview.toolBar().zoomBox()->text(), QStringLiteral("80%"));
        QCOMPARE(preview.checkedZoomToggles(), QStringList());
        // From 30, one step out would give 10, but the zoom stops at its 25 % minimum.
        preview.typeInto(preview.toolBar().zoomBox(), QStringLiteral("30"));
        QTest::mouseClick(preview.view().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          preview.view().viewport()->rect().center());
        QCOMPARE(preview.view().zoom(), 25.0);

        preview.command(Command::WholePage)->trigger();
        // Whole Page gives back the same zoom text that was shown at the start.
        QCOMPARE(preview.toolBar().zoomBox()->text(), wholePage);
    }

    void pageBoxAndNavigation()
    {
        OpenPreview preview(23); // 5 pages
        // requestAll produces all five pages, so 99 can be cut to the known last page.
        preview.production().requestAll();
        QVERIFY(preview.settled());
        preview.typeInto(preview.toolBar().pageBox(), QStringLiteral("3"));
        QCOMPARE(preview.view().currentPage(), 3);
        // 0 is ignored and left as typed; -4 goes to page 1 and the box is rewritten; 99 goes to
        // page 5.
        preview.typeInto(preview.toolBar().pageBox(), QStringLiteral("0"));
        QCOMPARE(preview.view().currentPage(), 3);
        QCOMPARE(preview.toolBar().pageBox()->text(), QStringLiteral("0")); // as typed
        preview.typeInto(preview.toolBar().pageBox(), QStringLiteral("-4"));
        QCOMPARE(preview.view().currentPage(), 1);
        QCOMPARE(preview.toolBar().pageBox()->text(), QStringLiteral("1"));
        preview.typeInto(preview.toolBar().pageBox(), QStringLiteral("99"));
        QCOMPARE(preview.view().currentPage(), 5);
        QCOMPARE(preview.status(), QStringLiteral("Página 5 de 5"));

        // Keys on the page view.
        QTest::keyClick(preview.view().viewport(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(preview.view().currentPage(), 1);
        QTest::keyClick(preview.view().viewport(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(preview.view().currentPage(), 2);
        QTest::keyClick(preview.view().viewport(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(preview.view().currentPage(), 5);
        QTest::keyClick(preview.view().viewport(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(preview.view().currentPage(), 4);
        // Return on the page view leaves the window open.
        QTest::keyClick(preview.view().viewport(), Qt::Key_Return);
        QVERIFY(preview.window.isVisible());

        // Two pages side by side: pages 1 and 2, then 3 and 4, then 5 alone.
        preview.command(Command::FirstPage)->trigger();
        preview.command(Command::TwoPage)->trigger();
        QVERIFY(preview.command(Command::TwoPage)->isChecked());
        QVERIFY(!preview.command(Command::SinglePage)->isChecked());
        preview.command(Command::NextPage)->trigger();
        QCOMPARE(preview.view().currentPage(), 3);
        QVERIFY(preview.command(Command::NextPage)->isEnabled());
        preview.command(Command::NextPage)->trigger();
        QCOMPARE(preview.view().currentPage(), 5);
        QVERIFY(!preview.command(Command::NextPage)->isEnabled());
        preview.command(Command::PriorPage)->trigger();
        QCOMPARE(preview.view().currentPage(), 3);

        // Continuous: scrolling moves the page in front.
        preview.command(Command::Continuous)->trigger();
        preview.command(Command::FirstPage)->trigger();
        QCOMPARE(preview.view().currentPage(), 1);
        QTest::keyClick(preview.view().viewport(), Qt::Key_PageDown);
        QTest::keyClick(preview.view().viewport(), Qt::Key_PageDown);
        QVERIFY(preview.view().currentPage() > 1);
        QCOMPARE(preview.toolBar().pageBox()->text(), QString::number(preview.view().currentPage()));
    }

    void contextMenu()
    {
        OpenPreview preview(3);
        QStringList items;
        for (QAction *item : preview.view().contextMenu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        // Separators are listed as "-" so the whole menu, with its order, compares as one list.
        QCOMPARE(items, (QStringList{QStringLiteral("Scroll Tool"), QStringLiteral("Zoom Tool"), QStringLiteral("-"),
                                     QStringLiteral("Imprimir"), QStringLiteral("Localizar"), QStringLiteral("-"),
                                     QStringLiteral("Esconde croqui"), QStringLiteral("Ocultar miniaturas")}));
        QVERIFY(preview.view().scrollToolAction()->isChecked());
        // "Localizar" works as the text-search toggle.
        QWidget *searchPanel = preview.window.findChild<QWidget *>(QStringLiteral("searchPanel"));
        QVERIFY(searchPanel);
        QVERIFY(!searchPanel->isVisible());
        // Item 4 of the menu is "Localizar", which checks the text search command and shows its
        // panel.
        preview.view().contextMenu()->actions().at(4)->trigger();
        QVERIFY(preview.command(Command::TextSearch)->isChecked());
        QCOMPARE(preview.command(Command::TextSearch)->toolTip(), QStringLiteral("Esconder a barra de busca de texto"));
        QVERIFY(searchPanel->isVisible());
    }

    void aSecondRequestWhileOpenDoesNothing()
    {
        MemoryBooklet booklet(3);
        PrintPreviewer previewer(*booklet.report);
        int previews = 0;
        // The zero timer fires inside the modal loop that print() runs, where the preview is the
        // active modal widget; the second print() inside it is ignored, and closing the window
        // lets the first print() return.
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<PreviewWindow *>(QApplication::activeModalWidget());
            previews += window != nullptr;
            booklet.report->print(); // ignored: one is open
            if (window)
                window->close();
        });
        booklet.report->print();
        QCOMPARE(previews, 1);
        // After print() returns no preview window remains among the top-level widgets.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](QWidget *w) { return qobject_cast<PreviewWindow *>(w) != nullptr; }));
    }

    void placementFirstUseAndBetweenRuns()
    {
        QRect left;
        {
            OpenPreview first(3);
            // First use places the window at kFirstPosition with kFirstClientSize.
            QTRY_COMPARE(first.window.frameGeometry().topLeft(), PreviewWindow::kFirstPosition);
            QCOMPARE(first.window.size(), PreviewWindow::kFirstClientSize);
            // The new geometry is saved when the window closes, and the next preview in this run
            // opens there.
            first.window.setGeometry(60, 70, 800, 600);
            left = first.window.frameGeometry();
            first.window.close();
        }
        {
            OpenPreview second(3);
            QTRY_COMPARE(second.window.frameGeometry(), left);
            second.window.close();
        }
        // Read back by another run of the program.
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUELPO_EXPECTED_PLACEMENT"), QStringLiteral("%1,%2,%3,%4")
                                                                            .arg(left.left())
                                                                            .arg(left.top())
                                                                            .arg(left.width())
                                                                            .arg(left.height()));
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("placementSeenByAnotherRun")});
        // Waits up to 60 seconds, and the child's output becomes the failure message.
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());

        // Only some keys: the others keep the first-use values.
        QFile file(PreviewPlacement::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[PreviewForm]\nLeft=300\nHeight=400\n");
        file.close();
        OpenPreview third(3);
        QTRY_COMPARE(third.window.frameGeometry().topLeft(), QPoint(300, 131));
        QCOMPARE(third.window.frameGeometry().height(), 400);
        QCOMPARE(third.window.width(), PreviewWindow::kFirstClientSize.width());
    }

    void placementSeenByAnotherRun()
    {
        const QByteArray expected = qgetenv("QUELPO_EXPECTED_PLACEMENT");
        // Alone, this test has nothing to compare and is skipped.
        if (expected.isEmpty())
            QSKIP("run by placementFirstUseAndBetweenRuns as another run of the program");
        const QList<QByteArray> parts = expected.split(',');
        OpenPreview preview(3);
        QTRY_COMPARE(preview.window.frameGeometry(),
                     QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()));
    }

    void placementOffEveryScreenIsPulledBack()
    {
        QFile file(PreviewPlacement::filePath());
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A frame far outside every screen is pulled back onto the primary screen, while the saved
        // size is kept.
        file.write("[PreviewForm]\nShowCmd=1\nLeft=-20000\nTop=15000\nWidth=600\nHeight=400\n");
        file.close();
        OpenPreview preview(3);
        QTRY_COMPARE(preview.window.frameGeometry().size(), QSize(600, 400));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(preview.window.frameGeometry()));
    }

    void barCodeOnScreenDecodes_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 100;
        QTest::newRow("150 %") << 150;
    }

    void barCodeOnScreenDecodes()
    {
        QFETCH(int, zoom);
        OpenPreview preview(1);
        QVERIFY(preview.settled());
        // A window this large gives the page room at both zooms; the viewport is then grabbed and
        // read as an image.
        preview.window.resize(1400, 1800);
        preview.typeInto(preview.toolBar().zoomBox(), QString::number(zoom));
        const QImage shown = preview.view().viewport()->grab().toImage();
        const QStringList texts = decodedBarCodes(shown);
        QVERIFY2(!texts.isEmpty(), "no bar code read on the page view");
        // The first code read from the screen image must give this text.
        QCOMPARE(texts.first(), QStringLiteral("123.456.789-09"));
    }

    void resolutionsOfTheScreenAndThePrinter()
    {
        // R and S as the preview finds them in another run: no printer at all, a screen at 125 %.
        if (qEnvironmentVariableIsSet("QUELPO_RESOLUTIONS_RUN")) {
            OpenPreview preview(1);
            QCOMPARE(preview.booklet.report->printerResolution(), 600);
            QCOMPARE(preview.booklet.report->screenResolution(), 120);
            return;
        }
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUELPO_RESOLUTIONS_RUN"), QStringLiteral("1"));
        // The print system is pointed at a socket path that does not exist so that the child run
        // finds no printer.
        environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("resolutionsOfTheScreenAndThePrinter")});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());
    }
};

// A QuelpoApplication runs the tests, so they see the program's own application object; argv goes
// to qExec, so a child run can name the single test it runs.
int main(int argc, char *argv[])
{
    QuelpoApplication application(argc, argv);
    tst_preview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview.moc"
