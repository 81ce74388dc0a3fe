// The client records tab among other windows, under a real window manager: an edit must survive
// the window losing and regaining the activation.
#include "clients/ClientsTab.h"
#include "data/BookletDatabase.h"
#include "dbcontrols/DBEdit.h"
#include "dbcontrols/DBNavigator.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"
#include "support/VirtualDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

// The test moves the pointer and types only through VirtualDesktop's click, key and type helpers,
// so every input goes through the desktop to whichever window is under the pointer or has the
// focus.
class tst_clientstab_windows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void initTestCase() { m_db = std::make_unique<TestDatabase>(QStringLiteral("clientswindows")); }
    void cleanupTestCase() { m_db.reset(); }

    void firstClickOnSaveInAnInactiveWindowSavesTheTypedText()
    {
        // Leaves one client only, ANA with code 2, so the tab opens on that record and the final
        // count can find the saved row by its code.
        m_db->runScript(QStringLiteral("DELETE FROM CLIENTES;\n"
                                       "INSERT INTO CLIENTES (ID, NOME) VALUES (2, 'ANA');\n"));
        BookletDatabase data(m_db->settings());
        QWidget page;
        page.setWindowTitle(QStringLiteral("clientes"));
        page.resize(849, 597);
        ClientsTab tab(page, data.DSClientes());
        page.move(20, 20);
        page.show();
        QLineEdit other;
        other.setWindowTitle(QStringLiteral("outra janela"));
        other.resize(300, 40);
        // The page ends at 869,617 (20 + 849 across, 20 + 597 down), so this window, starting at
        // 900,700, never overlaps it and a click on it cannot reach the page.
        other.move(900, 700);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        // Counts every dialog shown while it lives; the zero checked at the end shows the save
        // finished without any message box.
        DialogAnswerer none;
        DBEdit *name = tab.box(1);
        VirtualDesktop::click(name);
        // Waiting for the focus makes sure the End key and the typed text reach the name edit and
        // not another widget.
        QTRY_COMPARE(QApplication::focusWidget(), name);
        VirtualDesktop::key(QStringLiteral("End"));
        VirtualDesktop::type(QStringLiteral(" B"));
        QTRY_COMPARE(name->text(), QStringLiteral("ANA B"));
        QAbstractButton *save = tab.DBNavigator1()->button(DBNavigator::Button::Post);
        // An enabled save button shows the typed text has put the data set into editing, with
        // nothing written yet.
        QVERIFY(save->isEnabled());

        VirtualDesktop::click(&other);
        // From here the page is inactive and holds an edit that is not yet posted.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        // The first click back lands on the save button of the inactive window.
        VirtualDesktop::click(save);
        // Browse shows the post ran on that single click; the count then shows the typed text
        // reached the table, and the edit still shows it after the post.
        QTRY_COMPARE(data.queryClientes().state(), DataSet::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and NOME = 'ANA B'")), 1);
        QCOMPARE(name->text(), QStringLiteral("ANA B"));
        QCOMPARE(none.count(), 0);
    }
};

int main(int argc, char *argv[])
{
    // Made before the QApplication, so by C++ destruction order it is destroyed only after the
    // application.
    VirtualDesktop desktop;
    QApplication application(argc, argv);
    tst_clientstab_windows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clientstab_windows.moc"
