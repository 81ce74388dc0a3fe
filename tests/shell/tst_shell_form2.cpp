/*
 * Checks the main window Form2 against a test database seeded with one client. It covers the
 * frame, fonts and icon, the order and captions of the three pages, the fixed layout of the about
 * page, and placement on first show. It also covers the TabSheet1Show signal, Ctrl+Tab page
 * switching, and closing while an edit is pending. initTestCase builds the database once, and init
 * and cleanup give each case a fresh Form2 and destroy it afterwards, so no window state carries
 * over from one case to the next. Signal counts come from QSignalSpy, and dialogs raised by
 * failing handlers are answered through DialogAnswerer. The last case reads the table directly
 * once the window is gone.
 */
#include "data/FieldDef.h"
#include "shell/Form2.h"
#include "shell/QuelpoApplication.h"
#include "shell/WindowPlacement.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <stdexcept>

// The main window: its frame, pages, about tab, the generation tab's show event, switching tabs
// from the keyboard, and closing it.
class ShellForm2Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void windowSettings();
    void pagesInOrder();
    void aboutTab();
    void resizingMovesNoControl();
    void centredWhenFirstShownOnly();
    void generationTabShowEvent();
    void showEventNotRaisedByMinimiseAndRestore();
    void showEventFailureShownAndTabShows();
    void ctrlTabWrapsBothWays_data();
    void ctrlTabWrapsBothWays();
    void closingDiscardsPendingEdit();

private:
    // Lives for the whole run; every Form2 is built from its settings, and cleanupTestCase drops
    // it only after cleanup has destroyed the last form.
    std::unique_ptr<TestDatabase> m_db;
    // Rebuilt by init for every case, so each case starts from a window that has never been shown.
    std::unique_ptr<Form2> m_form;
};

namespace {

QRect geometryOf(const Form2 &form, const char *name)
{
    // Looks the widget up by object name among all descendants; a missing widget gives an empty
    // QRect, so the comparison fails instead of dereferencing null.
    const auto *widget = form.findChild<QWidget *>(QLatin1String(name));
    return widget ? widget->geometry() : QRect();
}

} // namespace

void ShellForm2Test::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("shell_form2"));
    // Client ID 1 is the row that the client page shows and that closingDiscardsPendingEdit edits.
    m_db->runScript(QStringLiteral(
        "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ) VALUES (1, 'Ana Souza', '123.456.789-09');"));
}

void ShellForm2Test::cleanupTestCase()
{
    m_db.reset();
}

void ShellForm2Test::init()
{
    m_form = std::make_unique<Form2>(m_db->settings());
}

void ShellForm2Test::cleanup()
{
    m_form.reset();
}

void ShellForm2Test::windowSettings()
{
    Form2 &form = *m_form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.objectName(), QStringLiteral("Form2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Geração de Carne - by Brivana Raverodedu"));
    QCOMPARE(form.size(), QSize(892, 707));

    // Sizeable, with the system menu and the close button only.
    const Qt::WindowFlags flags = form.windowFlags();
    // Only the system menu and close hints are set; minimise and maximise are absent, yet
    // differing minimum and maximum sizes keep the window resizable.
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.minimumSize() != form.maximumSize());

    QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(form.font().pixelSize(), 11);
    // The tab control must show the same 11-pixel font as the window.
    QCOMPARE(form.PageControl1()->font().pixelSize(), 11);
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.windowIcon().availableSizes().size(), 5);
}

void ShellForm2Test::pagesInOrder()
{
    Form2 &form = *m_form;
    // The tab control is the window's only control.
    const QList<QWidget *> controls = form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 1);
    QCOMPARE(controls.first()->objectName(), QStringLiteral("PageControl1"));
    QCOMPARE(form.PageControl1()->geometry(), QRect(16, 24, 857, 625));

    const QTabWidget *pages = form.PageControl1();
    QCOMPARE(pages->count(), 3);
    const QStringList names{QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"),
                            QStringLiteral("TabSheet3")};
    const QStringList captions{QStringLiteral("Geração de Quelpo"),
                               QStringLiteral("Cadastro de Clientes"), QStringLiteral("About")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names.at(i));
        QCOMPARE(pages->tabText(i), captions.at(i));
        // No page carries a tab icon.
        QVERIFY(pages->tabIcon(i).isNull());
    }
    // The first page is current before the window is ever shown.
    QCOMPARE(pages->currentWidget(), form.TabSheet1());
    QCOMPARE(form.TabSheet2(), pages->widget(1));
    QCOMPARE(form.TabSheet3(), pages->widget(2));
}

void ShellForm2Test::aboutTab()
{
    Form2 &form = *m_form;
    // The about page is made current before show, so its labels are laid out and visible when
    // checked.
    form.PageControl1()->setCurrentIndex(2);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const auto *name = form.TabSheet3()->findChild<QLabel *>(QStringLiteral("Label16"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Brivana Raverodedu"));
    QCOMPARE(name->pos(), QPoint(40, 64));
    // Each label is sized to its own content at a fixed position, so a longer text grows the label
    // instead of being cut.
    QCOMPARE(name->size(), name->sizeHint());
    QCOMPARE(name->font().pixelSize(), 29);
    QCOMPARE(name->font().family(), QStringLiteral("Tahoma"));

    const auto *address = form.TabSheet3()->findChild<QLabel *>(QStringLiteral("Label17"));
    QVERIFY(address);
    QCOMPARE(address->text(), QStringLiteral("www.brivana.com.br"));
    QCOMPARE(address->pos(), QPoint(40, 120));
    QCOMPARE(address->size(), address->sizeHint());
    QCOMPARE(address->font().pixelSize(), 27);
    // Plain text, not a link.
    QCOMPARE(address->textFormat(), Qt::PlainText);
    QVERIFY(!address->openExternalLinks());
    // Neither external link opening nor mouse link access is on, so the address cannot be
    // followed.
    QVERIFY(!(address->textInteractionFlags() & Qt::LinksAccessibleByMouse));

    const auto *logo = form.TabSheet3()->findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(logo);
    QCOMPARE(logo->geometry(), QRect(40, 200, 193, 201));
    // The 570 by 616 picture is scaled into the 193 by 201 frame, and its alpha channel is kept.
    QVERIFY(logo->hasScaledContents());
    const QPixmap picture = logo->pixmap();
    QCOMPARE(picture.size(), QSize(570, 616));
    QVERIFY(picture.hasAlphaChannel());
}

void ShellForm2Test::resizingMovesNoControl()
{
    Form2 &form = *m_form;
    form.PageControl1()->setCurrentIndex(2);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList names{QStringLiteral("PageControl1"), QStringLiteral("Label16"),
                            QStringLiteral("Label17"), QStringLiteral("Image1")};
    // Geometries taken before any resize stand for the designed layout.
    QList<QRect> designed;
    for (const QString &name : names)
        designed << geometryOf(form, qPrintable(name));
    // One larger size and one smaller size; at each, every control must keep its designed
    // rectangle, so nothing follows the window's edges.
    for (const QSize size : {QSize(1200, 900), QSize(500, 400)}) {
        form.resize(size);
        // QTRY_COMPARE waits until the window system has applied the resize.
        QTRY_COMPARE(form.size(), size);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(geometryOf(form, qPrintable(names.at(i))), designed.at(i));
    }
}

void ShellForm2Test::centredWhenFirstShownOnly()
{
    Form2 &form = *m_form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect desktop = form.screen()->virtualGeometry();
    // On first show, the frame, including decorations, sits where centredWindowPosition places it
    // on the whole virtual desktop.
    QCOMPARE(form.frameGeometry().topLeft(),
             centredWindowPosition(desktop, form.frameGeometry().size()));

    // Placed once: the user's placement stands when the window is shown again.
    const QPoint moved = desktop.topLeft() + QPoint(7, 9);
    form.move(moved);
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Hiding and showing again must keep the position the user chose.
    QCOMPARE(form.pos(), moved);
}

void ShellForm2Test::generationTabShowEvent()
{
    Form2 &form = *m_form;
    // The spy is attached before the first show, so it counts the emission caused by showing the
    // window with the first page current.
    QSignalSpy shows(&form, &Form2::TabSheet1Show);
    QCOMPARE(shows.count(), 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(shows.count(), 1);

    QTabWidget *pages = form.PageControl1();
    pages->setCurrentIndex(1);
    // Leaving the first page raises nothing; coming back to it raises the signal again.
    QCOMPARE(shows.count(), 1);
    pages->setCurrentIndex(0);
    QCOMPARE(shows.count(), 2);

    // Clicking the tab that is already showing raises nothing; clicking it from another does.
    QTabBar *tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(shows.count(), 2);
    // The test goes through the about page, so the next click on tab 0 is a real switch and moves
    // the count from 2 to 3.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCOMPARE(pages->currentIndex(), 2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(shows.count(), 3);
}

void ShellForm2Test::showEventNotRaisedByMinimiseAndRestore()
{
    Form2 &form = *m_form;
    QSignalSpy shows(&form, &Form2::TabSheet1Show);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(shows.count(), 1);
    form.showMinimized();
    QTRY_VERIFY(form.isMinimized());
    form.showNormal();
    QTRY_VERIFY(!form.isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Restoring exposes the window again, yet the count stays at 1, so the signal is not raised by
    // each exposure.
    QCOMPARE(shows.count(), 1);
}

void ShellForm2Test::showEventFailureShownAndTabShows()
{
    Form2 &form = *m_form;
    int handled = 0;
    // Every emission throws; handled counts the emissions that reached the handler.
    connect(&form, &Form2::TabSheet1Show, &form, [&handled] {
        ++handled;
        throw std::runtime_error("Selected client is not valid");
    });
    {
        DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        // The failing handler runs during show, so the answerer has to be armed before the call.
        form.show();
        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        QCOMPARE(answer.seen().text, QStringLiteral("Selected client is not valid."));
    }
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Despite the failure, the first page stays current and is shown.
    QCOMPARE(form.PageControl1()->currentIndex(), 0);
    QVERIFY(form.TabSheet1()->isVisible());

    // The next switch to the tab raises the event again.
    form.PageControl1()->setCurrentIndex(2);
    {
        DialogAnswerer answer(DialogAnswerer::pressKey(Qt::Key_Return));
        // Switching back to page 0 raises the signal, which throws again; Enter dismisses the
        // second box.
        form.PageControl1()->setCurrentIndex(0);
        QVERIFY(answer.answered());
    }
    QVERIFY(form.TabSheet1()->isVisible());
    // One emission came from the first show and one from the switch back.
    QCOMPARE(handled, 2);
}

void ShellForm2Test::ctrlTabWrapsBothWays_data()
{
    QTest::addColumn<bool>("focusInsidePage");
    QTest::newRow("focus on the tabs") << false;
    QTest::newRow("focus on a control inside a page") << true;
}

void ShellForm2Test::ctrlTabWrapsBothWays()
{
    QFETCH(bool, focusInsidePage);
    Form2 &form = *m_form;
    QTabWidget *pages = form.PageControl1();
    QSignalSpy shows(&form, &Form2::TabSheet1Show);
    // Stands for the controls the tabs will hold.
    QList<QLineEdit *> edits;
    for (int i = 0; i < pages->count(); ++i)
        edits << new QLineEdit(pages->widget(i));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Focuses either the tab bar or the edit of the current page, waits until focus holds, then
    // sends the key there; the edit is picked by the current index, so it follows each switch.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QWidget *target = focusInsidePage ? static_cast<QWidget *>(edits.at(pages->currentIndex()))
                                          : pages->tabBar();
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key), modifiers);
    };
    QCOMPARE(shows.count(), 1);
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 1);
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);
    // From the about tab to the generation tab, which is shown again.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    // Wrapping from the last page to the first raises the signal a second time.
    QCOMPARE(shows.count(), 2);

    // Backwards from the first tab to the last; Shift+Tab comes as Backtab.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), 2);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), 1);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), 0);
    // Going backwards from page 1 to page 0 raises the signal a third time.
    QCOMPARE(shows.count(), 3);
}

void ShellForm2Test::closingDiscardsPendingEdit()
{
    Form2 &form = *m_form;
    // The client page is made current before show, so its data-bound edits display the seeded row.
    form.PageControl1()->setCurrentWidget(form.TabSheet2());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Half-way through changing the name in the client tab.
    auto *name = form.TabSheet2()->findChild<QLineEdit *>(QStringLiteral("DBEdit1"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Ana Souza"));
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Nome meio editado"));
    // On to the next box: the name is in the record being edited, not yet saved.
    auto *code = form.TabSheet2()->findChild<QLineEdit *>(QStringLiteral("DBEdit2"));
    QVERIFY(code);
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    DataSet &clients = form.database().queryClientes();
    // The edit state and the field value confirm that the typed text reached the data set.
    QVERIFY(clients.isEditing());
    QCOMPARE(clients.fieldByName(QStringLiteral("NOME")).value().toString(),
             QStringLiteral("Nome meio editado"));

    // The window is closed and then destroyed; neither step may write the pending edit.
    form.close();
    m_form.reset();

    // Read straight from the table through the test database, since the window's data set no
    // longer exists.
    const QList<QList<QVariant>> rows = m_db->rows(
        QStringLiteral("select NOME from CLIENTES where ID = 1"),
        {FieldDef::string(QStringLiteral("NOME"), 60)});
    QCOMPARE(rows.size(), 1);
    // The stored name is still the seeded one, so closing discarded the edit.
    QCOMPARE(rows.first().first().toString(), QStringLiteral("Ana Souza"));
}

int main(int argc, char *argv[])
{
    // Built before any widget; main is written by hand so that the program's own application class
    // is used.
    QuelpoApplication application(argc, argv);
    // The window is closed by the tests, not the end of the program.
    QApplication::setQuitOnLastWindowClosed(false);
    ShellForm2Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_form2.moc"
