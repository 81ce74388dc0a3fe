// The record navigator over the client records of a real database: its buttons and pictures,
// which buttons are enabled where, and what its buttons do, the delete question included.
#include "data/BookletDatabase.h"
#include "dbcontrols/DBEdit.h"
#include "dbcontrols/DBNavigator.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>

namespace {

using Button = DBNavigator::Button;

// The three clients in name order are ANA (2), BRUNO (1) and CARLA (3), so a freshly built
// navigator sits on ANA, the record the post, cancel and delete tests change.
const QString kThreeClients = QStringLiteral(
    "DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
    "INSERT INTO CLIENTES (ID, NOME) VALUES (1, 'BRUNO');\n"
    "INSERT INTO CLIENTES (ID, NOME) VALUES (2, 'ANA');\n"
    "INSERT INTO CLIENTES (ID, NOME) VALUES (3, 'CARLA');\n");

// With no clients the pattern is "0000101001": the four move buttons, delete, post and cancel are
// off, while insert, edit and refresh stay on.
const QString kNoClients = QStringLiteral("DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n");

// Which buttons are enabled, left to right, as a string of 1s and 0s.
QString enabledPattern(const DBNavigator &navigator)
{
    // Reads the buttons from first to refresh, so "0011111001" means first and prior off, next to
    // edit on, post and cancel off, refresh on.
    QString pattern;
    for (int i = 0; i < DBNavigator::kButtonCount; ++i)
        pattern += navigator.button(Button(i))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return pattern;
}

// Renders at a device pixel ratio of 1.0 so the Normal and Disabled images have the same size and
// can be compared pixel by pixel.
QImage picture(const QAbstractButton *button, QIcon::Mode mode)
{
    return button->icon().pixmap(QSize(24, 24), 1.0, mode).toImage();
}

} // namespace

// Each test starts from the three-client window that init builds; the data-driven enabledStates
// rebuilds it with its own script.
class tst_dbnavigator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<BookletDatabase> m_data;
    std::unique_ptr<QWidget> m_window;
    // The navigator and both edits are children of m_window, so resetting m_window deletes them;
    // these pointers go stale after that.
    DBNavigator *m_navigator = nullptr;
    DBEdit *m_name = nullptr;
    DBEdit *m_code = nullptr;

    DataSet &clients() { return m_data->queryClientes(); }

    // The window is destroyed before the data, so no control outlives the data source it is bound
    // to; the script runs before BookletDatabase is built so that it reads the new rows.
    void build(const QString &script)
    {
        m_window.reset();
        m_data.reset();
        m_db->runScript(script);
        m_data = std::make_unique<BookletDatabase>(m_db->settings());
        m_window = std::make_unique<QWidget>();
        m_name = new DBEdit(m_data->DSClientes(), QStringLiteral("NOME"), m_window.get());
        m_name->setGeometry(10, 10, 281, 21);
        m_code = new DBEdit(m_data->DSClientes(), QStringLiteral("ID"), m_window.get());
        m_code->setGeometry(10, 40, 57, 21);
        m_navigator = new DBNavigator(m_data->DSClientes(), m_window.get());
        // 570 pixels wide gives the ten buttons 57 pixels each, the geometry
        // tenButtonsThatNeverTakeTheFocus checks.
        m_navigator->setGeometry(10, 80, 570, 65);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void click(Button which) { QTest::mouseClick(m_navigator->button(which), Qt::LeftButton); }

    // Focus changes are delivered asynchronously, so the helper waits until the application
    // reports the widget as focused.
    void focus(QWidget *widget)
    {
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

private Q_SLOTS:
    void initTestCase() { m_db = std::make_unique<TestDatabase>(QStringLiteral("dbnavigator")); }
    void init() { build(kThreeClients); }
    void cleanup()
    {
        m_window.reset();
        m_data.reset();
    }
    void cleanupTestCase() { m_db.reset(); }

    // Each tooltip is the hint at the button's position, 'a' for first up to 'j' for refresh.
    void tenButtonsThatNeverTakeTheFocus()
    {
        m_navigator->setHints({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                               QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                               QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i"),
                               QStringLiteral("j")});
        QCOMPARE(m_navigator->focusPolicy(), Qt::NoFocus);
        for (int i = 0; i < DBNavigator::kButtonCount; ++i) {
            const QAbstractButton *button = m_navigator->button(Button(i));
            QCOMPARE(button->geometry(), QRect(57 * i, 0, 57, 65));
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QCOMPARE(button->toolTip(), QString(QChar(u'a' + i)));
        }
        // A click leaves the focus in the box being typed into.
        focus(m_name);
        // Since the buttons take no focus, the click must not move the focus away from m_name.
        click(Button::Next);
        QCOMPARE(QApplication::focusWidget(), m_name);
    }

    // Every normal picture must differ from all pictures seen before it; the button's object name
    // is shown if two match.
    void eachButtonHasItsOwnPicture()
    {
        QList<QImage> seen;
        for (int i = 0; i < DBNavigator::kButtonCount; ++i) {
            const QAbstractButton *button = m_navigator->button(Button(i));
            const QImage normal = picture(button, QIcon::Normal);
            QVERIFY(!normal.isNull());
            QVERIFY2(!seen.contains(normal), qPrintable(button->objectName()));
            seen << normal;

            // Disabled: the same shape in grey.
            const QImage greyed = picture(button, QIcon::Disabled);
            // The greyed image keeps exactly the opaque pixels of the normal one, and every
            // visible pixel has an HSV saturation below 16, which is near grey.
            QVERIFY(greyed != normal);
            for (int y = 0; y < greyed.height(); ++y) {
                for (int x = 0; x < greyed.width(); ++x) {
                    const QColor pixel = greyed.pixelColor(x, y);
                    QCOMPARE(pixel.alpha() > 0, normal.pixelColor(x, y).alpha() > 0);
                    QVERIFY(pixel.alpha() == 0 || pixel.hsvSaturation() < 16);
                }
            }
            // Drawn at the screen's resolution rather than scaled up.
            QCOMPARE(button->icon().pixmap(QSize(24, 24), 2.0).size(), QSize(48, 48));
        }
    }

    // Buttons left to right: first, prior, next, last, insert, delete, edit, post, cancel, refresh.
    void enabledStates_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<Button>>("clicks");
        QTest::addColumn<QString>("enabled");
        const QString three = kThreeClients;
        const QString none = kNoClients;
        QTest::newRow("just opened") << three << QList<Button>{} << "0011111001";
        QTest::newRow("next") << three << QList<Button>{Button::Next} << "1111111001";
        QTest::newRow("next onto the last record")
            << three << QList<Button>{Button::Next, Button::Next} << "1111111001";
        // The first two Next clicks go from ANA to BRUNO and then to CARLA with next and last
        // still on; only the third, which finds no record after CARLA, turns them off.
        QTest::newRow("next past the last record")
            << three << QList<Button>{Button::Next, Button::Next, Button::Next} << "1100111001";
        QTest::newRow("last") << three << QList<Button>{Button::Last} << "1100111001";
        QTest::newRow("first after last") << three << QList<Button>{Button::Last, Button::First}
                                          << "0011111001";
        QTest::newRow("last after first")
            << three << QList<Button>{Button::Last, Button::First, Button::Last} << "1100111001";
        // Back on the first record, but the list has not met its beginning.
        QTest::newRow("prior from the second record")
            << three << QList<Button>{Button::Last, Button::First, Button::Next, Button::Prior}
            << "1111111001";
        // From BRUNO, the first Prior lands on ANA; the second meets the beginning and turns first
        // and prior off.
        QTest::newRow("prior on the first record")
            << three << QList<Button>{Button::Next, Button::Prior, Button::Prior} << "0011111001";
        QTest::newRow("prior from the end")
            << three << QList<Button>{Button::Last, Button::Prior} << "1111111001";
        // While editing, edit is off and post and cancel are on; delete stays on, as
        // deleteWhileEditing uses.
        QTest::newRow("editing") << three << QList<Button>{Button::Edit} << "0011110111";
        QTest::newRow("editing cancelled")
            << three << QList<Button>{Button::Edit, Button::Cancel} << "0011111001";
        QTest::newRow("inserting") << three << QList<Button>{Button::Next, Button::Insert}
                                   << "1111110111";
        QTest::newRow("re-read") << three << QList<Button>{Button::Next, Button::Refresh}
                                 << "1111111001";
        QTest::newRow("empty list") << none << QList<Button>{} << "0000101001";
        QTest::newRow("empty list, inserting") << none << QList<Button>{Button::Insert} << "0000110111";
        QTest::newRow("empty list, insert cancelled")
            << none << QList<Button>{Button::Insert, Button::Cancel} << "0000101001";
    }

    void enabledStates()
    {
        QFETCH(QString, script);
        QFETCH(QList<Button>, clicks);
        QFETCH(QString, enabled);
        build(script);
        // Every clicked button must be enabled beforehand, so a row cannot pass by clicking a
        // button the user could not press.
        for (const Button which : clicks) {
            QVERIFY(m_navigator->button(which)->isEnabled());
            click(which);
        }
        QCOMPARE(enabledPattern(*m_navigator), enabled);
    }

    // Moves made directly on the data set, not through the buttons, must refresh the same patterns
    // the clicks give.
    void movesMadeElsewhereUpdateTheButtons()
    {
        clients().next();
        QCOMPARE(enabledPattern(*m_navigator), QStringLiteral("1111111001"));
        clients().edit();
        QCOMPARE(enabledPattern(*m_navigator), QStringLiteral("1111110111"));
        clients().cancel();
        clients().moveTo(3);
        // moveTo(3) lands on CARLA, the last row, and this next finds no more records, which turns
        // next and last off.
        clients().next();
        QCOMPARE(enabledPattern(*m_navigator), QStringLiteral("1100111001"));
        clients().prior();
        clients().prior();
        clients().prior();
        QCOMPARE(enabledPattern(*m_navigator), QStringLiteral("0011111001"));

        clients().last();
        QCOMPARE(enabledPattern(*m_navigator), QStringLiteral("1100111001"));
    }

    // Typing into the box starts an edit on ANA (ID 2); Post must store the box's pending text
    // while the focus stays in the box.
    void postTakesInTheTextOfTheFocusedBox()
    {
        focus(m_name);
        QTest::keyClick(m_name, Qt::Key_End);
        QTest::keyClicks(m_name, QStringLiteral(" MARIA"));
        click(Button::Post);
        QCOMPARE(QApplication::focusWidget(), m_name);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and NOME = 'ANA MARIA'")), 1);
        QCOMPARE(enabledPattern(*m_navigator), QStringLiteral("0011111001"));
    }

    void cancelDropsTheChanges()
    {
        focus(m_name);
        QTest::keyClicks(m_name, QStringLiteral("X"));
        click(Button::Cancel);
        QCOMPARE(m_name->text(), QStringLiteral("ANA"));
        // Moving the focus away after the cancel must not start a new edit or store the dropped
        // "X".
        focus(m_code);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where NOME = 'ANA'")), 1);
    }

    // The posted record keeps the place it was inserted at (recNo 2) with ANA still on row 0, and
    // only Refresh re-sorts it, AARON before ANA.
    void aNewRecordStaysWhereItWasInsertedUntilReRead()
    {
        click(Button::Next); // BRUNO
        click(Button::Insert);
        focus(m_code);
        QTest::keyClicks(m_code, QStringLiteral("9"));
        focus(m_name);
        QTest::keyClicks(m_name, QStringLiteral("AARON"));
        click(Button::Post);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 9 and NOME = 'AARON'")), 1);
        QCOMPARE(clients().recNo(), 2);
        QCOMPARE(clients().valueAt(0, 1).toString(), QStringLiteral("ANA"));

        click(Button::Refresh);
        QCOMPARE(m_name->text(), QStringLiteral("AARON"));
        QCOMPARE(clients().recNo(), 1);
        QCOMPARE(clients().valueAt(1, 1).toString(), QStringLiteral("ANA"));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("OK") << false << "OK" << true;
        QTest::newRow("Cancel") << false << "Cancel" << false;
        QTest::newRow("Esc") << true << QString() << false;
    }

    // The row data chooses either a button to press or Esc for the confirmation; only OK deletes.
    void deleteAsksFirst()
    {
        QFETCH(bool, escape);
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        // Another control over the same records, as the person selector is.
        DBEdit alsoShowing(m_data->DSClientes(), QStringLiteral("NOME"));

        // The answerer is set up before the click because the confirmation blocks until answered.
        DialogAnswerer answerer(escape ? DialogAnswerer::pressKey(Qt::Key_Escape)
                                       : DialogAnswerer::pressButton(answer));
        click(Button::Delete);
        QVERIFY(answerer.answered());
        QCOMPARE(answerer.seen().caption, QStringLiteral("Confirm"));
        QCOMPARE(answerer.seen().text, QStringLiteral("Delete record?"));
        QCOMPARE(answerer.seen().icon, QMessageBox::Question);
        QCOMPARE(answerer.seen().buttons, QStringList({QStringLiteral("OK"), QStringLiteral("Cancel")}));
        QCOMPARE(answerer.seen().defaultButton, QStringLiteral("OK"));

        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2")), deleted ? 0 : 1);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES")), deleted ? 2 : 3);
        QCOMPARE(clients().recordCount(), deleted ? 2 : 3);
        // After ANA is deleted the record shown is BRUNO, the next in name order.
        const QString showing = deleted ? QStringLiteral("BRUNO") : QStringLiteral("ANA");
        QCOMPARE(alsoShowing.text(), showing);
        QCOMPARE(m_name->text(), showing);
    }

    // The same steps change ID and name on either a new record or ANA's existing one before Delete
    // is confirmed.
    void deleteWhileEditing_data()
    {
        QTest::addColumn<Button>("start");
        QTest::addColumn<int>("clientsLeft");
        // A new record is only dropped: nothing of it was ever stored.
        QTest::newRow("inserting") << Button::Insert << 3;
        // An edited record goes, changes and all.
        QTest::newRow("editing") << Button::Edit << 2;
    }

    void deleteWhileEditing()
    {
        QFETCH(Button, start);
        QFETCH(int, clientsLeft);
        click(start);
        focus(m_code);
        // Selecting all first makes the typed text replace the field's value instead of adding to
        // it.
        m_code->selectAll();
        QTest::keyClicks(m_code, QStringLiteral("9"));
        focus(m_name);
        m_name->selectAll();
        QTest::keyClicks(m_name, QStringLiteral("ZECA"));

        DialogAnswerer answerer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        click(Button::Delete);
        QVERIFY(answerer.answered());
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES")), clientsLeft);
        // No stored row has ID 9 or the name ZECA, so the changes were never posted before the
        // record was dropped or deleted.
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 9 or NOME = 'ZECA'")), 0);
        QCOMPARE(clients().recordCount(), clientsLeft);
    }
};

// QTEST_MAIN builds the application object that the widgets need, then runs each private slot as a
// test.
QTEST_MAIN(tst_dbnavigator)
#include "tst_dbnavigator.moc"
