/*
 * Exercises the shell's dialog helpers by arming a DialogAnswerer before each call, letting it
 * dismiss the modal box the way a user would, and then checking what it recorded: caption, icon,
 * text, buttons and default button. Data-driven cases repeat one call for each way of dismissing
 * the box. The error cases cover an exception passed in directly, one wrapped in a nested
 * exception, one thrown through runAction, and one thrown from a widget's event handler. In each
 * of these, the test checks that the box appears and that the program keeps handling events
 * afterwards. The last case checks that an answerer with no action still records a dialog that
 * arrives late.
 */
#include "shell/Dialogs.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

// The three dialogs as the user meets them, answered by the test as a user would, and the error
// box for a failure that escapes the handling of an event.
class ShellDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void information();
    void informationReturnsOnEveryAnswer_data();
    void informationReturnsOnEveryAnswer();
    void confirmation();
    void confirmationAnswers_data();
    void confirmationAnswers();
    void errorBox();
    void errorBoxShowsInnermostMessage();
    void warning();
    void actionFailureShownAndProgramGoesOn();
    void eventHandlerFailureShownAndProgramGoesOn();
    void aLateDialogFailsACheckForNone();
};

namespace {

// Expected caption of the information, warning and error boxes; the confirmation box uses its own
// caption instead.
QString title()
{
    // The test program's file is tst_shell_dialogs.
    return QStringLiteral("Tst_shell_dialogs");
}

// A button whose click handler fails, as an action that meets a database error would.
class FailingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // Counts presses, so the second click can prove that the handler ran again after the first
    // failure.
    int pressed = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++pressed;
        // The base handler runs before the throw, so the button still takes the press; the
        // exception then leaves mouse event delivery, which is the path
        // eventHandlerFailureShownAndProgramGoesOn exercises.
        QPushButton::mousePressEvent(event);
        throw std::runtime_error("Field 'ID' must have a value");
    }
};

} // namespace

void ShellDialogsTest::information()
{
    // Armed before the call, because answered() is checked as soon as showInformation returns, so
    // the box must have been dealt with during the call.
    DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
    showInformation(QStringLiteral("Parcelas geradas e gravadas com sucesso !!!"));
    QVERIFY(answer.answered());
    const DialogAnswerer::Seen &seen = answer.seen();
    QCOMPARE(seen.caption, title());
    // An information box carries no icon, unlike the warning and error boxes checked below.
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.text, QStringLiteral("Parcelas geradas e gravadas com sucesso !!!"));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
}

void ShellDialogsTest::informationReturnsOnEveryAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    // Key 0 marks the row that closes the window instead of pressing a key, as chosen in
    // informationReturnsOnEveryAnswer.
    QTest::newRow("closing the window") << 0;
}

void ShellDialogsTest::informationReturnsOnEveryAnswer()
{
    QFETCH(int, key);
    DialogAnswerer answer(key ? DialogAnswerer::pressKey(key) : DialogAnswerer::closeWindow());
    showInformation(QStringLiteral("Pronto"));
    QVERIFY(answer.answered());
}

void ShellDialogsTest::confirmation()
{
    DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
    // confirm returns true only when the answer accepts the box; here OK is pressed.
    QVERIFY(confirm(QStringLiteral("Excluir o registro?")));
    QVERIFY(answer.answered());
    const DialogAnswerer::Seen &seen = answer.seen();
    QCOMPARE(seen.caption, QStringLiteral("Confirm"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.text, QStringLiteral("Excluir o registro?"));
    QVERIFY(seen.buttons.contains(QStringLiteral("OK")));
    QVERIFY(seen.buttons.contains(QStringLiteral("Cancel")));
    // Exactly two buttons, each checked with contains(), so their order is not fixed.
    QCOMPARE(seen.buttons.size(), 2);
    QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
}

void ShellDialogsTest::confirmationAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << "OK" << 0 << true;
    // An empty button name selects the key column, and a key of 0 on top of that selects closing
    // the window; Enter gives true because OK is the default button.
    QTest::newRow("Enter takes the default") << "" << int(Qt::Key_Return) << true;
    QTest::newRow("Cancel") << "Cancel" << 0 << false;
    // Esc, like Cancel and closing the window, counts as not confirmed.
    QTest::newRow("Esc") << "" << int(Qt::Key_Escape) << false;
    QTest::newRow("closing the window") << "" << 0 << false;
}

void ShellDialogsTest::confirmationAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, confirmed);
    // A button name wins over a key, and a key wins over closing; the Cancel row has a name and
    // key 0, so it presses Cancel.
    DialogAnswerer answer(!button.isEmpty() ? DialogAnswerer::pressButton(button)
                          : key             ? DialogAnswerer::pressKey(key)
                                            : DialogAnswerer::closeWindow());
    QCOMPARE(confirm(QStringLiteral("Excluir?")), confirmed);
    QVERIFY(answer.answered());
}

void ShellDialogsTest::errorBox()
{
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    // An active top-level window is needed first, because the error box is expected to take the
    // active window as its parent.
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    {
        QWidget *parentSeen = nullptr;
        // A custom action records the dialog's parent and then reuses the stock OK action, called
        // as a plain function on the dialog.
        DialogAnswerer answer([&parentSeen](QWidget *dialog) {
            parentSeen = dialog->parentWidget();
            DialogAnswerer::pressButton(QStringLiteral("OK"))(dialog);
        });
        showError(std::runtime_error("Field 'ID' must have a value"));
        QVERIFY(answer.answered());
        const DialogAnswerer::Seen &seen = answer.seen();
        QCOMPARE(seen.caption, title());
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // The box adds a full stop: the thrown text ends at "value" and the shown text ends at
        // "value.".
        QCOMPARE(seen.text, QStringLiteral("Field 'ID' must have a value."));
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
        // Owned by the window that was active.
        QCOMPARE(parentSeen, &owner);
    }
    {
        DialogAnswerer unchanged(DialogAnswerer::pressKey(Qt::Key_Escape));
        // A message that ends in a closing parenthesis is shown without an added full stop, unlike
        // the one above.
        showError(std::runtime_error("key value is (\"ID\" = 1)"));
        QVERIFY(unchanged.answered());
        QCOMPARE(unchanged.seen().text, QStringLiteral("key value is (\"ID\" = 1)"));
    }
}

void ShellDialogsTest::errorBoxShowsInnermostMessage()
{
    DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
    try {
        try {
            throw std::runtime_error("[FireDAC][Phys][FB]deadlock");
        } catch (...) {
            // throw_with_nested makes the outer exception carry the inner one; showError must
            // reach the innermost message, drop the outer text and add the full stop.
            std::throw_with_nested(std::runtime_error("Gerar parcelas"));
        }
    } catch (const std::exception &failure) {
        showError(failure);
    }
    QVERIFY(answer.answered());
    QCOMPARE(answer.seen().text, QStringLiteral("[FireDAC][Phys][FB]deadlock."));
}

void ShellDialogsTest::warning()
{
    QWidget owner;
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    QWidget *parentSeen = nullptr;
    DialogAnswerer answer([&parentSeen](QWidget *dialog) {
        parentSeen = dialog->parentWidget();
        DialogAnswerer::pressKey(Qt::Key_Return)(dialog);
    });
    showWarning(QStringLiteral("Nenhuma página informada."));
    QVERIFY(answer.answered());
    const DialogAnswerer::Seen &seen = answer.seen();
    QCOMPARE(seen.caption, title());
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.text, QStringLiteral("Nenhuma página informada."));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
    QCOMPARE(parentSeen, &owner);
}

void ShellDialogsTest::actionFailureShownAndProgramGoesOn()
{
    int stepsDone = 0;
    DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
    // runAction calls the function, catches what it throws and shows it in an error box instead of
    // letting it escape to the test.
    runAction([&stepsDone] {
        ++stepsDone;
        throw std::runtime_error("segundo passo falhou");
    });
    QVERIFY(answer.answered());
    QCOMPARE(answer.seen().icon, QMessageBox::Critical);
    QCOMPARE(answer.seen().text, QStringLiteral("segundo passo falhou."));
    // The step ran exactly once; the throw ended it and nothing ran it again.
    QCOMPARE(stepsDone, 1);

    // An action that succeeds shows nothing.
    DialogAnswerer none;
    // An answerer built with no action only records, so a count() of 0 proves that a successful
    // action shows no dialog.
    runAction([&stepsDone] { ++stepsDone; });
    QCOMPARE(stepsDone, 2);
    QCOMPARE(none.count(), 0);
}

void ShellDialogsTest::eventHandlerFailureShownAndProgramGoesOn()
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new FailingButton(QStringLiteral("Gerar"), &window);
    button->setGeometry(10, 10, 80, 30);
    window.show();
    // The click must land on a shown widget, so the test waits until the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    {
        DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        // The press throws inside event delivery; the box with the button's message shows that the
        // failure was caught there instead of ending the program.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().caption, title());
        QCOMPARE(answer.seen().text, QStringLiteral("Field 'ID' must have a value."));
    }
    {
        // The program goes on: the next click is handled, and fails the same way.
        DialogAnswerer again(DialogAnswerer::pressButton(QStringLiteral("OK")));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(again.answered());
        // A pressed value of 2 proves that the second click was delivered after the first failure.
        QCOMPARE(button->pressed, 2);
    }
}

// A check that nothing shows must not pass because the dialog took its time.
void ShellDialogsTest::aLateDialogFailsACheckForNone()
{
    DialogAnswerer none;
    // The box comes from the event loop 400 ms later, after the check for it has already started.
    QTimer::singleShot(400, this, [] { showInformation(QStringLiteral("tarde")); });
    // QTRY_COMPARE keeps the event loop running until the late box arrives; unexpected() then
    // reports that it came while no action was armed.
    QTRY_COMPARE(none.count(), 1);
    QVERIFY(none.unexpected());
    QCOMPARE(none.seen().text, QStringLiteral("tarde"));
    // Declares as expected the failure that the unexpected dialog raises when the check ends.
    QEXPECT_FAIL("", "the dialog nobody expected fails the test when the check ends", Continue);
}

int main(int argc, char *argv[])
{
    // Built before any widget or dialog; main is written by hand so that the program's own
    // application class is used.
    QuelpoApplication application(argc, argv);
    ShellDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_dialogs.moc"
