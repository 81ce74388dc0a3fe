// The lookup drop-down over the client records of a real database: the key it holds and the text
// it shows, the shared current record it moves, its keys while closed (incremental search on an
// injected clock, Up and Down) and its open list.
#include "data/BookletDatabase.h"
#include "dbcontrols/DBLookupComboBox.h"
#include "dbcontrols/DBLookupPopup.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

QString client(int id, const QString &name)
{
    return QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (%1, '%2');\n").arg(id).arg(name);
}

const QString kClear = QStringLiteral("DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n");

// In name order: ANA (2), BRUNO (1), CARLA (3), MARCOS (4), MARIA (5), mauro (6).
QString sixClients()
{
    return kClear + client(1, QStringLiteral("BRUNO")) + client(2, QStringLiteral("ANA"))
        + client(3, QStringLiteral("CARLA")) + client(4, QStringLiteral("MARCOS"))
        + client(5, QStringLiteral("MARIA")) + client(6, QStringLiteral("mauro"));
}

QString manyClients(int count)
{
    QString script = kClear;
    for (int i = 1; i <= count; ++i)
        script += client(i, QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0')));
    return script;
}

} // namespace

class tst_dblookupcombobox : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<BookletDatabase> m_data;
    std::unique_ptr<QWidget> m_window;
    DBLookupComboBox *m_box = nullptr;
    QLineEdit *m_elsewhere = nullptr;
    qint64 m_now = 100000;

    DataSet &clients() { return m_data->queryClientes(); }
    QVariant sharedId() { return clients().fieldByName(QStringLiteral("ID")).value(); }

    // A window with the selector as the generation tab places it, its clock in the test's hands.
    void build(const QString &script, QPoint windowAt = QPoint(0, 0))
    {
        m_window.reset();
        m_data.reset();
        m_db->runScript(script);
        m_data = std::make_unique<BookletDatabase>(m_db->settings());
        m_window = std::make_unique<QWidget>();
        m_box = new DBLookupComboBox(m_data->DSClientes(), QStringLiteral("ID"), QStringLiteral("NOME"),
                                     m_window.get());
        m_box->setObjectName(QStringLiteral("DBLookupComboBox1"));
        m_box->setGeometry(24, 40, 393, 21);
        m_box->setDropDownRows(20);
        m_box->setClock([this] { return m_now; });
        m_elsewhere = new QLineEdit(m_window.get());
        m_elsewhere->setGeometry(24, 80, 100, 21);
        m_window->setGeometry(QRect(windowAt, QSize(450, 110)));
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_box->setFocus();
        QTRY_VERIFY(m_box->hasFocus());
    }

    void typeAt(qint64 now, char c)
    {
        m_now = now;
        QTest::keyClick(m_box, c);
    }
    DBLookupPopup *openList()
    {
        QTest::mouseClick(m_box, Qt::LeftButton);
        return qobject_cast<DBLookupPopup *>(QApplication::activePopupWidget());
    }
    void listKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::activePopupWidget(), key, modifiers);
    }

private Q_SLOTS:
    void initTestCase() { m_db = std::make_unique<TestDatabase>(QStringLiteral("dblookup")); }
    void cleanup()
    {
        m_window.reset();
        m_data.reset();
    }
    void cleanupTestCase() { m_db.reset(); }

    void settingTheKey()
    {
        build(sixClients());
        QSignalSpy changed(m_box, &DBLookupComboBox::keyValueChanged);
        QCOMPARE(m_box->keyValue(), QVariant());
        QCOMPARE(m_box->text(), QString());

        m_box->setKeyValue(1);
        QCOMPARE(m_box->text(), QStringLiteral("BRUNO"));
        QCOMPARE(sharedId(), QVariant(1));
        QCOMPARE(changed.size(), 1);

        // The same key again changes nothing, not even a shared record moved elsewhere since.
        clients().moveTo(5);
        m_box->setKeyValue(1);
        QCOMPARE(sharedId(), QVariant(5));
        QCOMPARE(changed.size(), 1);

        // A key with no record: kept, with no text, and the shared record stays.
        m_box->setKeyValue(99);
        QCOMPARE(m_box->keyValue(), QVariant(99));
        QCOMPARE(m_box->text(), QString());
        QCOMPARE(sharedId(), QVariant(5));

        m_box->setKeyValue(QVariant());
        QCOMPARE(m_box->keyValue(), QVariant());
        QCOMPARE(m_box->text(), QString());
        QCOMPARE(changed.size(), 3);

        // The text is looked up only when the key changes: a renamed client keeps its old name.
        m_box->setKeyValue(3);
        clients().edit();
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("CARLOTA"));
        clients().post();
        QCOMPARE(m_box->text(), QStringLiteral("CARLA"));
    }

    void aPendingClientChangeIsSavedFirst()
    {
        build(sixClients());
        clients().moveTo(2); // BRUNO
        clients().edit();
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("BRUNA"));
        m_box->setKeyValue(2);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES WHERE NOME = 'BRUNA'")), 1);
        QCOMPARE(m_box->text(), QStringLiteral("ANA"));
        QCOMPARE(sharedId(), QVariant(2));

        // An untouched new client record is dropped.
        clients().insert();
        m_box->setKeyValue(3);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(clients().recordCount(), 6);
        QCOMPARE(sharedId(), QVariant(3));
    }

    void choosingAClientReadsTheListOnlyAsFarAsIt()
    {
        QString many;
        for (int id = 100; id < 300; ++id)
            many += client(id, QStringLiteral("Z%1").arg(id));
        build(sixClients() + many);
        QCOMPARE(clients().recordCount(), 50);
        m_box->setKeyValue(1);
        QCOMPARE(clients().recordCount(), 50);
        QCOMPARE(m_box->text(), QStringLiteral("BRUNO"));
        // The 67th in name order: the list is read from it on, and back from it when needed.
        m_box->setKeyValue(160);
        QCOMPARE(clients().recordCount(), 50);
        QCOMPARE(m_box->text(), QStringLiteral("Z160"));
        QCOMPARE(sharedId(), QVariant(160));
        QTest::keyClick(m_box, Qt::Key_Up);
        QCOMPARE(m_box->text(), QStringLiteral("Z159"));
        QCOMPARE(sharedId(), QVariant(159));
    }

    void aFailedSaveIsNotReported()
    {
        build(sixClients());
        m_box->setKeyValue(1);
        clients().edit();
        clients().fieldByName(QStringLiteral("ID")).setValue(2); // ANA's key
        DialogAnswerer none;
        m_box->setKeyValue(3); // an error box would hold it here until answered
        QCOMPARE(none.count(), 0);
        QCOMPARE(m_box->keyValue(), QVariant(3));
        QCOMPARE(m_box->text(), QString());
        QCOMPARE(clients().state(), DataSet::State::Edit);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES WHERE ID = 1")), 1);
    }

    void incrementalSearch()
    {
        build(sixClients());
        m_box->setKeyValue(1);
        typeAt(100000, 'm');
        QCOMPARE(m_box->keyValue(), QVariant(4)); // MARCOS, the first in name order
        typeAt(101999, 'a');
        typeAt(103999, 'r');
        typeAt(105998, 'i'); // "mari", each letter within 2,000 ms of the one before
        QCOMPARE(m_box->searchText(), QStringLiteral("mari"));
        QCOMPARE(m_box->keyValue(), QVariant(5));
        QCOMPARE(m_box->text(), QStringLiteral("MARIA"));
        QCOMPARE(sharedId(), QVariant(5));

        // A letter that matches nothing is dropped.
        typeAt(106000, 'x');
        QCOMPARE(m_box->searchText(), QStringLiteral("mari"));
        QCOMPARE(m_box->keyValue(), QVariant(5));

        // More than 2,000 ms after the previous letter, the search starts afresh.
        typeAt(108001, 'c');
        QCOMPARE(m_box->searchText(), QStringLiteral("c"));
        QCOMPARE(m_box->keyValue(), QVariant(3));
        typeAt(110001, 'u'); // 2,000 ms exactly: still the same search, "cu" matches nothing
        QCOMPARE(m_box->searchText(), QStringLiteral("c"));
        QCOMPARE(m_box->keyValue(), QVariant(3));

        // Letter case is ignored both ways; Backspace and Esc clear the search.
        QTest::keyClick(m_box, Qt::Key_Backspace);
        QCOMPARE(m_box->searchText(), QString());
        typeAt(110100, 'M');
        typeAt(110200, 'A');
        typeAt(110300, 'U');
        QCOMPARE(m_box->text(), QStringLiteral("mauro"));
        QTest::keyClick(m_box, Qt::Key_Escape);
        QCOMPARE(m_box->searchText(), QString());
        QCOMPARE(m_box->keyValue(), QVariant(6));
    }

    void theSearchHoldsAtMost32Characters()
    {
        const QString longName = QString(40, QLatin1Char('A'));
        build(sixClients() + client(7, longName));
        for (int i = 0; i < 33; ++i)
            typeAt(100000 + i, 'a');
        QCOMPARE(m_box->searchText(), QString(32, QLatin1Char('a')));
        QCOMPARE(m_box->keyValue(), QVariant(7));
        // Ignored characters still count as typed: the search starts afresh only after a pause.
        typeAt(101000, 'b');
        QCOMPARE(m_box->searchText(), QString(32, QLatin1Char('a')));
        typeAt(103001, 'b');
        QCOMPARE(m_box->searchText(), QStringLiteral("b"));
        QCOMPARE(m_box->text(), QStringLiteral("BRUNO"));
    }

    void upAndDown()
    {
        build(sixClients());
        m_box->setKeyValue(1); // BRUNO, second in name order
        // The shared record moved elsewhere does not matter: the step is from the chosen client.
        clients().moveTo(5);
        QTest::keyClick(m_box, Qt::Key_Down);
        QCOMPARE(m_box->text(), QStringLiteral("CARLA"));
        QCOMPARE(sharedId(), QVariant(3));
        QTest::keyClick(m_box, Qt::Key_Up);
        QTest::keyClick(m_box, Qt::Key_Up);
        QCOMPARE(m_box->text(), QStringLiteral("ANA"));
        QTest::keyClick(m_box, Qt::Key_Up);
        QCOMPARE(m_box->keyValue(), QVariant(2));

        // A key with no record: Up and Down both go to the first client.
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            m_box->setKeyValue(99);
            QTest::keyClick(m_box, key);
            QCOMPARE(m_box->keyValue(), QVariant(2));
        }
        m_box->setKeyValue(6);
        QTest::keyClick(m_box, Qt::Key_Down);
        QCOMPARE(m_box->keyValue(), QVariant(6));
        QVERIFY(!m_box->isListOpen());
    }

    // A long list opens on the chosen client without being read whole, and reads on as the
    // highlight moves past what it holds: every client is reached, in order, and the shared
    // client record follows.
    void aLongOpenListIsReadAsItIsWalked()
    {
        build(manyClients(300));
        m_box->setKeyValue(150);
        DBLookupPopup *list = openList();
        QVERIFY(list);
        QVERIFY(clients().recordCount() < 300);
        QCOMPARE(sharedId(), QVariant(150));
        for (int id = 149; id >= 1; --id) {
            listKey(Qt::Key_Up);
            QCOMPARE(sharedId(), QVariant(id));
        }
        listKey(Qt::Key_Up);
        QCOMPARE(sharedId(), QVariant(1));
        QCOMPARE(list->highlighted(), 0);
        for (int page = 0; page < 16; ++page)
            listKey(Qt::Key_PageDown);
        QCOMPARE(sharedId(), QVariant(300));
        listKey(Qt::Key_Return);
        QCOMPARE(m_box->keyValue(), QVariant(300));
        QCOMPARE(m_box->text(), QStringLiteral("CLIENTE 300"));
    }

    void homeAndEndReachTheEndsOfALongList()
    {
        build(manyClients(300));
        m_box->setKeyValue(200);
        DBLookupPopup *list = openList();
        QVERIFY(list);
        listKey(Qt::Key_Home);
        QCOMPARE(sharedId(), QVariant(1));
        QCOMPARE(list->highlighted(), 0);
        QCOMPARE(list->topRow(), 0);
        listKey(Qt::Key_End);
        QCOMPARE(sharedId(), QVariant(300));
        QCOMPARE(list->highlighted(), clients().recordCount() - 1);
        QVERIFY(clients().recordCount() < 300);
        // And back up from the end, past what was read.
        for (int page = 0; page < 5; ++page)
            listKey(Qt::Key_PageUp);
        QCOMPARE(sharedId(), QVariant(205));
        listKey(Qt::Key_Escape);
        QCOMPARE(m_box->keyValue(), QVariant(200));
    }

    void theOpenList_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("highlighted");

        QTest::newRow("six clients, one chosen") << sixClients() << QVariant(3) << 6 << 2;
        QTest::newRow("a key with no record: the first") << sixClients() << QVariant(99) << 6 << 0;
        QTest::newRow("more clients than rows") << manyClients(25) << QVariant(25) << 20 << 24;
        QTest::newRow("no clients: twenty empty rows") << kClear << QVariant(1) << 20 << -1;
    }
    void theOpenList()
    {
        QFETCH(QString, script);
        QFETCH(QVariant, key);
        QFETCH(int, rows);
        QFETCH(int, highlighted);
        build(script);
        m_box->setKeyValue(key);
        DBLookupPopup *list = openList();
        QVERIFY(list);
        QVERIFY(m_box->isListOpen());
        QCOMPARE(list->visibleRows(), rows);
        QCOMPARE(list->highlighted(), highlighted);
        QCOMPARE(list->width(), 393);
        QCOMPARE(list->height(), rows * list->rowHeight() + 2 * list->frameWidth());
        QCOMPARE(list->geometry().topLeft(), m_box->mapToGlobal(QPoint(0, 21)));
        if (highlighted >= 0) {
            QVERIFY(list->rowRect(highlighted).isValid());
            QCOMPARE(clients().currentIndex(), highlighted);
        }
        // Esc closes it with the key as it was.
        listKey(Qt::Key_Escape);
        QVERIFY(!m_box->isListOpen());
        QCOMPARE(m_box->keyValue(), key);
    }

    void theListOpensAboveWhenBelowIsOffTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        build(sixClients(), QPoint(0, screen.bottom() - 120));
        DBLookupPopup *list = openList();
        QVERIFY(list);
        QCOMPARE(list->geometry().bottomLeft(), m_box->mapToGlobal(QPoint(0, -1)));
        listKey(Qt::Key_Escape);
    }

    void choosingInTheOpenList()
    {
        build(sixClients());
        m_box->setKeyValue(1);
        QSignalSpy changed(m_box, &DBLookupComboBox::keyValueChanged);

        // The highlight moves with the keys and the shared record follows; Esc keeps the key and
        // leaves the shared record on the last highlighted client.
        openList();
        listKey(Qt::Key_Down);
        listKey(Qt::Key_Down);
        QCOMPARE(sharedId(), QVariant(4));
        listKey(Qt::Key_Escape);
        QCOMPARE(m_box->keyValue(), QVariant(1));
        QCOMPARE(m_box->text(), QStringLiteral("BRUNO"));
        QCOMPARE(sharedId(), QVariant(4));
        QCOMPARE(changed.size(), 0);

        // Enter chooses the highlighted client.
        openList();
        QCOMPARE(sharedId(), QVariant(1));
        listKey(Qt::Key_End);
        listKey(Qt::Key_Up);
        listKey(Qt::Key_Return);
        QVERIFY(!m_box->isListOpen());
        QCOMPARE(m_box->keyValue(), QVariant(5));
        QCOMPARE(m_box->text(), QStringLiteral("MARIA"));

        // Alt+Down opens it, Alt+Up chooses.
        QTest::keyClick(m_box, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(m_box->isListOpen());
        listKey(Qt::Key_Home);
        listKey(Qt::Key_Up, Qt::AltModifier);
        QVERIFY(!m_box->isListOpen());
        QCOMPARE(m_box->text(), QStringLiteral("ANA"));

        // A click on a name chooses it; the pointer over a name highlights it.
        DBLookupPopup *list = openList();
        QTest::mouseMove(list, list->rowRect(3).center());
        QTRY_COMPARE(list->highlighted(), 3);
        QCOMPARE(sharedId(), QVariant(4));
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(2).center());
        QVERIFY(!m_box->isListOpen());
        QCOMPARE(m_box->text(), QStringLiteral("CARLA"));

        // A click on the box while the list is open only closes it.
        list = openList();
        listKey(Qt::Key_Down);
        QTest::mouseClick(list, Qt::LeftButton, {}, list->mapFromGlobal(m_box->mapToGlobal(QPoint(10, 10))));
        QVERIFY(!m_box->isListOpen());
        QCOMPARE(m_box->text(), QStringLiteral("CARLA"));
        QCOMPARE(sharedId(), QVariant(4));
        QCOMPARE(m_box->searchText(), QString());
    }

    void tabFromTheOpenListMovesTheFocusOnWithoutAChoice_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    }
    void tabFromTheOpenListMovesTheFocusOnWithoutAChoice()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        build(sixClients());
        m_box->setKeyValue(1);
        QSignalSpy changed(m_box, &DBLookupComboBox::keyValueChanged);
        openList();
        listKey(Qt::Key_Down);
        QCOMPARE(sharedId(), QVariant(3));

        listKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QVERIFY(!m_box->isListOpen());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(m_box->text(), QStringLiteral("BRUNO"));
        QCOMPARE(sharedId(), QVariant(3));
        // The window's one other control is next and previous alike.
        QTRY_COMPARE(QApplication::focusWidget(), m_elsewhere);
    }

    void typingInTheOpenListMovesTheHighlight()
    {
        build(sixClients());
        m_box->setKeyValue(1);
        DBLookupPopup *list = openList();
        m_now = 200000;
        QTest::keyClick(list, 'c');
        QCOMPARE(list->highlighted(), 2);
        QCOMPARE(sharedId(), QVariant(3));
        QCOMPARE(m_box->keyValue(), QVariant(1));
        listKey(Qt::Key_Return);
        QCOMPARE(m_box->keyValue(), QVariant(3));
        QCOMPARE(m_box->searchText(), QString());
    }
};

QTEST_MAIN(tst_dblookupcombobox)
#include "tst_dblookupcombobox.moc"
