// The data-aware edit box over the client records of a real database: what it shows, how
// changing its text starts editing, and what it writes into its field when the focus leaves it.
#include "data/BookletDatabase.h"
#include "dbcontrols/DBEdit.h"
#include "shell/Dialogs.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <memory>

namespace {

// Empties PARCELAS and CLIENTES and inserts three clients whose IDs are out of name order. The
// tests see ANA first and BRUNO after next(), so the records do not follow ID order.
const QString kThreeClients = QStringLiteral(
    "DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
    "INSERT INTO CLIENTES (ID, NOME, CIDADE) VALUES (1, 'BRUNO', 'Recife');\n"
    "INSERT INTO CLIENTES (ID, NOME, CIDADE) VALUES (2, 'ANA', 'Natal');\n"
    "INSERT INTO CLIENTES (ID, NOME, CIDADE) VALUES (3, 'CARLA', 'Olinda');\n");

// Empties both tables, for the test that starts on an empty list.
const QString kNoClients = QStringLiteral("DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n");

} // namespace

class tst_dbedit : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole test case, while m_data and m_window are rebuilt for each test.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<BookletDatabase> m_data;
    std::unique_ptr<QWidget> m_window;
    // The boxes and m_elsewhere are children of m_window and are deleted with it, so these
    // pointers are valid only until m_window is reset.
    DBEdit *m_name = nullptr;
    DBEdit *m_code = nullptr;
    QLineEdit *m_elsewhere = nullptr;

    // The tests read this dataset's state and fields to check what the boxes did to the record
    // they show.
    DataSet &clients() { return m_data->queryClientes(); }
    // The field's value in the record, which can differ from the box text until the focus leaves
    // the box.
    QVariant field(const char *name) { return clients().fieldByName(QLatin1String(name)).value(); }

    // A window with the name and code boxes over the client records and a plain box to move the
    // focus to, active as a user's window is.
    void build(const QString &script)
    {
        // The window goes before the data so no box outlives the data source it was built on. The
        // script runs before a new BookletDatabase opens, so the new one reads the rows just
        // written.
        m_window.reset();
        m_data.reset();
        m_db->runScript(script);
        m_data = std::make_unique<BookletDatabase>(m_db->settings());
        m_window = std::make_unique<QWidget>();
        m_name = new DBEdit(m_data->DSClientes(), QStringLiteral("NOME"), m_window.get());
        m_name->setGeometry(10, 10, 281, 21);
        // The code box sits over ID, an integer field.
        m_code = new DBEdit(m_data->DSClientes(), QStringLiteral("ID"), m_window.get());
        m_code->setGeometry(10, 40, 57, 21);
        m_elsewhere = new QLineEdit(m_window.get());
        m_elsewhere->setGeometry(10, 70, 100, 21);
        m_window->show();
        m_window->activateWindow();
        // Focus only moves inside an active window, and most tests depend on the focus leaving a
        // box.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void focus(QWidget *widget)
    {
        widget->setFocus();
        // The focus change can arrive later, so this waits until the application reports it.
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

    // Replaces the whole text of a box the way a user pastes over a selection.
    void pasteOver(QLineEdit *box, const QString &text)
    {
        // Going through the clipboard and Ctrl+V sends the text along a user's paste path rather
        // than through setText.
        QGuiApplication::clipboard()->setText(text);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

private Q_SLOTS:
    // One test database serves the whole case; init refills it before each test, so each test
    // starts in Browse on ANA.
    void initTestCase() { m_db = std::make_unique<TestDatabase>(QStringLiteral("dbedit")); }
    void init() { build(kThreeClients); }
    // Same order as in build: the boxes go before the data they show.
    void cleanup()
    {
        m_window.reset();
        m_data.reset();
    }
    void cleanupTestCase() { m_db.reset(); }

    void showsTheFieldOfTheCurrentRecord()
    {
        QCOMPARE(m_name->text(), QStringLiteral("ANA"));
        QCOMPARE(m_code->text(), QStringLiteral("2"));
        // Alignment follows the field: the integer code is right-aligned and the name
        // left-aligned.
        QCOMPARE(m_code->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(m_name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // maxLength follows the field size: 60 for NOME and 20 for CPF_CNPJ.
        QCOMPARE(m_name->maxLength(), 60);

        // A box without a parent, destroyed when this method returns.
        DBEdit taxNumber(m_data->DSClientes(), QStringLiteral("CPF_CNPJ"));
        QCOMPARE(taxNumber.text(), QString()); // a null field
        QCOMPARE(taxNumber.maxLength(), 20);

        clients().next();
        QCOMPARE(m_name->text(), QStringLiteral("BRUNO"));
        QCOMPARE(m_code->text(), QStringLiteral("1"));

        // A value written by other code shows at once, and goes again when it is cancelled.
        clients().edit();
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("BRUNO LIMA"));
        QCOMPARE(m_name->text(), QStringLiteral("BRUNO LIMA"));
        clients().cancel();
        QCOMPARE(m_name->text(), QStringLiteral("BRUNO"));
    }

    void changingTheTextStartsEditing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        // The cursor is at the end after Key_End, so "S" is appended and Backspace takes the last
        // A.
        QTest::newRow("typing a letter") << "type" << "ANAS";
        QTest::newRow("Backspace") << "backspace" << "AN";
        QTest::newRow("pasting") << "paste" << "ANA PAULA";
        // The cut row selects the first letter before Ctrl+X, leaving NA.
        QTest::newRow("cutting") << "cut" << "NA";
    }

    void changingTheTextStartsEditing()
    {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        focus(m_name);
        // Moving the cursor changes nothing.
        QTest::keyClick(m_name, Qt::Key_End);
        // Only a change of text starts editing, so the record is still browsed.
        QCOMPARE(clients().state(), DataSet::State::Browse);

        if (how == QLatin1String("type")) {
            QTest::keyClicks(m_name, QStringLiteral("S"));
        } else if (how == QLatin1String("backspace")) {
            QTest::keyClick(m_name, Qt::Key_Backspace);
        } else if (how == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(QStringLiteral(" PAULA"));
            QTest::keyClick(m_name, Qt::Key_V, Qt::ControlModifier);
        } else {
            m_name->setSelection(0, 1);
            QTest::keyClick(m_name, Qt::Key_X, Qt::ControlModifier);
        }
        QCOMPARE(m_name->text(), expected);
        // The first change put the record in Edit without waiting for the focus to leave.
        QCOMPARE(clients().state(), DataSet::State::Edit);
        // The field takes the text only when the focus leaves the box.
        QCOMPARE(field("NOME").toString(), QStringLiteral("ANA"));
        focus(m_elsewhere);
        // Leaving writes the field but does not post it: the record stays in Edit and the table
        // still holds ANA.
        QCOMPARE(field("NOME").toString(), expected);
        QCOMPARE(clients().state(), DataSet::State::Edit);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where NOME = 'ANA'")), 1);
    }

    // Moving through both boxes without changing their text must not start editing.
    void leavingAnUnchangedBoxLeavesTheRecordAlone()
    {
        focus(m_code);
        focus(m_name);
        focus(m_elsewhere);
        QCOMPARE(clients().state(), DataSet::State::Browse);
    }

    void typingIntoAnEmptyListStartsANewRecord()
    {
        // Starts from an empty table. keyClicks sends the keys straight to the box, so no focus is
        // needed.
        build(kNoClients);
        QTest::keyClicks(m_name, QStringLiteral("ZOE"));
        // With no current record, the first change appends one and puts the dataset in Insert.
        QCOMPARE(clients().state(), DataSet::State::Insert);
        QCOMPARE(m_name->text(), QStringLiteral("ZOE"));
        QCOMPARE(clients().recordCount(), 1);
        // The focus goes into the box first, so that moving it away writes the typed name.
        focus(m_name);
        focus(m_elsewhere);
        QCOMPARE(field("NOME").toString(), QStringLiteral("ZOE"));
        // Only NOME was typed, so ID stays null in the new record.
        QVERIFY(field("ID").isNull());
    }

    void escGivesBackTheFieldText()
    {
        focus(m_name);
        QTest::keyClick(m_name, Qt::Key_End);
        QTest::keyClicks(m_name, QStringLiteral("XYZ"));
        QCOMPARE(m_name->text(), QStringLiteral("ANAXYZ"));
        // Esc puts the field's text back in the box and selects it.
        QTest::keyClick(m_name, Qt::Key_Escape);
        QCOMPARE(m_name->text(), QStringLiteral("ANA"));
        QCOMPARE(m_name->selectedText(), QStringLiteral("ANA"));
        // Esc undoes the box, not the record: it is still being edited, with nothing changed.
        QCOMPARE(clients().state(), DataSet::State::Edit);
        focus(m_elsewhere);
        // After leaving, the field still holds ANA, so the record shows no change although it is
        // in Edit.
        QVERIFY(!clients().isModified());
    }

    void aCancelledRecordForgetsWhatWasTyped()
    {
        focus(m_name);
        QTest::keyClicks(m_name, QStringLiteral("X"));
        clients().cancel();
        QCOMPARE(m_name->text(), QStringLiteral("ANA"));
        // Cancelling the record reloads the box and clears its modified flag.
        QVERIFY(!m_name->isTextModified());
        // Leaving the box must not write the dropped text into a record no longer being edited.
        focus(m_elsewhere);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(field("NOME").toString(), QStringLiteral("ANA"));
    }

    void codeBoxTakesOnlyDigitsAndSigns()
    {
        focus(m_code);
        // A refused key changes nothing, so it does not start editing either.
        QTest::keyClick(m_code, Qt::Key_A);
        QCOMPARE(m_code->text(), QStringLiteral("2"));
        QCOMPARE(clients().state(), DataSet::State::Browse);

        m_code->selectAll();
        // Letters, blanks, dots and commas are dropped key by key, while digits and both signs go
        // in wherever they fall, so 1+2-9 is kept.
        QTest::keyClicks(m_code, QStringLiteral("a1b+ 2-c.9,"));
        QCOMPARE(m_code->text(), QStringLiteral("1+2-9"));
        QCOMPARE(clients().state(), DataSet::State::Edit);
    }

    // The messages end in an apostrophe, so the error box adds no full stop to them.
    void leavingTheCodeBox_data()
    {
        // Pasted text reaches the box whole, letters and blanks included, unlike typed keys; the
        // conversion to an integer happens only when the focus leaves.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("error");
        const QVariant none;
        QTest::newRow("a number") << "15" << QVariant(15) << QString();
        QTest::newRow("a plus sign") << "+7" << QVariant(7) << QString();
        QTest::newRow("a negative number") << "-4" << QVariant(-4) << QString();
        QTest::newRow("blanks before the number") << "  42" << QVariant(42) << QString();
        // A leading $ marks hexadecimal: 1F is 1 × 16 + 15 = 31.
        QTest::newRow("hexadecimal") << "$1F" << QVariant(31) << QString();
        // An emptied box sets the field to null.
        QTest::newRow("nothing: the code is cleared") << "" << none << QString();
        QTest::newRow("a lone minus sign")
            << "-" << none << "'-' is not a valid integer value for field 'ID'";
        QTest::newRow("a sign after the digits")
            << "12-" << none << "'12-' is not a valid integer value for field 'ID'";
        // Leading blanks are accepted, but a trailing one is not.
        QTest::newRow("a blank after the number")
            << "12 " << none << "'12 ' is not a valid integer value for field 'ID'";
        // 2^31, one past the largest 32-bit int.
        QTest::newRow("beyond a 32-bit integer")
            << "2147483648" << none << "'2147483648' is not a valid integer value for field 'ID'";
    }

    void leavingTheCodeBox()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, error);
        focus(m_code);
        if (typed.isEmpty()) {
            // The box is emptied with Backspace over the selection rather than by pasting empty
            // text.
            m_code->selectAll();
            QTest::keyClick(m_code, Qt::Key_Backspace);
        } else {
            pasteOver(m_code, typed);
        }
        QCOMPARE(m_code->text(), typed);

        if (error.isEmpty()) {
            // On success the field takes the converted value, and the record stays in Edit,
            // unposted.
            focus(m_elsewhere);
            QCOMPARE(field("ID"), stored);
            QCOMPARE(clients().state(), DataSet::State::Edit);
            return;
        }

        // The answerer must exist before the focus moves, because the error box opens during that
        // move; the answerer closes it by pressing OK.
        DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        // setFocus is used instead of focus() because the box keeps the focus, so waiting for
        // m_elsewhere to get it would fail.
        m_elsewhere->setFocus();
        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text, error);
        // The error box's caption is the application title and its icon is Critical.
        QCOMPARE(answer.seen().caption, currentApplicationTitle());
        QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        // The box keeps the focus with its text selected, and the record keeps its old code.
        // (A window manager gives the window back its activation when the error box closes; the
        // offscreen platform leaves that to the test.)
        QCOMPARE(m_window->focusWidget(), m_code);
        m_window->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), m_code);
        QCOMPARE(m_code->text(), typed);
        QCOMPARE(m_code->selectedText(), typed);
        // The rejected text never reaches the field, which keeps ID 2.
        QCOMPARE(field("ID"), QVariant(2));
        QCOMPARE(clients().state(), DataSet::State::Edit);
    }

    void textThatDoesNotFitIsRefusedWholeHoweverItComesIn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("overSelection");
        QTest::newRow("Ctrl+V") << "ctrl+v" << false;
        QTest::newRow("Shift+Insert over the whole text") << "shift+insert" << true;
        QTest::newRow("the context menu's paste") << "menu" << false;
        QTest::newRow("dropped") << "drop" << false;
    }
    void textThatDoesNotFitIsRefusedWholeHoweverItComesIn()
    {
        QFETCH(QString, way);
        QFETCH(bool, overSelection);
        // NOME holds at most 60 characters, and the box starts with ANA, 3 of them.
        const QString hundred = QStringLiteral("X").repeated(100);
        focus(m_name);
        // Pasting over the whole text would give 100 characters, and inserting at the end gives 3
        // + 100 = 103, the count the message expects.
        if (overSelection)
            m_name->selectAll();
        else
            m_name->end(false);
        QGuiApplication::clipboard()->setText(hundred);
        {
            // Each way of inserting must raise one error box, which the answerer closes with OK.
            DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
            if (way == QLatin1String("ctrl+v")) {
                QTest::keyClick(m_name, Qt::Key_V, Qt::ControlModifier);
            } else if (way == QLatin1String("shift+insert")) {
                QTest::keyClick(m_name, Qt::Key_Insert, Qt::ShiftModifier);
            } else if (way == QLatin1String("menu")) {
                // The menu is a pop-up of its own: its paste is chosen once it shows.
                QTimer::singleShot(0, this, [] {
                    // Waits in case the menu is not yet the active pop-up when the timer fires.
                    QTRY_VERIFY(QApplication::activePopupWidget());
                    // The QPointer turns null if the menu is deleted while the paste and its error
                    // box run, so close is called only on a menu that still exists.
                    const QPointer<QWidget> menu = QApplication::activePopupWidget();
                    // The line edit's own menu marks its paste entry with the & accelerator.
                    for (QAction *action : menu->actions())
                        if (action->text().startsWith(QLatin1String("&Paste")))
                            action->trigger();
                    if (menu)
                        menu->close();
                });
                // Sending the event runs the menu in a nested event loop that returns only when
                // the menu closes, so the choice has to come from the timer queued before it.
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), m_name->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(m_name, &menu);
            } else {
                QMimeData dragged;
                dragged.setText(hundred);
                // The drop lands near the right edge, past ANA, so the text would be inserted
                // after it rather than over it.
                const QPointF at(m_name->width() - 5, 10);
                // The drag must enter the box before a drop is delivered to it.
                QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(m_name, &enter);
                QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(m_name, &drop);
            }
            // Waits for the error box, which the menu route shows from inside the timer; a second
            // box fails the check.
            QTRY_VERIFY(answer.count() == 1);
            QVERIFY(answer.answered());
            QCOMPARE(answer.seen().icon, QMessageBox::Critical);
            QCOMPARE(answer.seen().text,
                     QStringLiteral("O campo NOME guarda no máximo 60 caracteres; com o texto inserido ficaria com %1. "
                                    "Nada foi alterado.")
                         .arg(overSelection ? 100 : 103));
        }
        // None of the too-long text went in, and the record was not put in Edit.
        QCOMPARE(m_name->text(), QStringLiteral("ANA"));
        QCOMPARE(clients().state(), DataSet::State::Browse);
        // What fits still goes in whole.
        QGuiApplication::clipboard()->setText(QStringLiteral("Y").repeated(57));
        // The error box took the activation, and without it back the focus cannot return to the
        // box.
        m_window->activateWindow();
        focus(m_name);
        m_name->end(false);
        QTest::keyClick(m_name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_name->text(), QStringLiteral("ANA") + QStringLiteral("Y").repeated(57));
        QCOMPARE(clients().state(), DataSet::State::Edit);
    }
};

QTEST_MAIN(tst_dbedit)
#include "tst_dbedit.moc"
