/*
 * Watches for modal dialogs with a 5 ms timer. poll takes QApplication::activeModalWidget(), skips
 * it if it was already handled, and records what it shows in a Seen. It then runs the next queued
 * action on it. When no action is left or the deadline has passed, it marks the dialog unexpected
 * and closes it instead. The static factories build the actions, then() queues more, and the
 * destructor turns an unexpected dialog into a test failure.
 */
#include "support/DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace {

// Fills defaultText only when there is a default button, leaving the caller's value as it was
// otherwise.
QStringList buttonTexts(QWidget *dialog, QString &defaultText)
{
    QStringList texts;
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        const QList<QAbstractButton *> buttons = box->buttons();
        // buttons() follows the order of adding; the box lays them out by role. Report them by
        // their position on screen, left to right.
        QList<QAbstractButton *> byPosition = buttons;
        std::sort(byPosition.begin(), byPosition.end(),
                  [](QAbstractButton *a, QAbstractButton *b) {
                      // Sorting by the left edge in global coordinates gives the left-to-right
                      // order on screen.
                      return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
                  });
        for (QAbstractButton *button : byPosition)
            texts << button->text();
        if (box->defaultButton())
            defaultText = box->defaultButton()->text();
        return texts;
    }
    // For other dialogs, the visible push buttons are listed in child order, which may differ from
    // their order on screen.
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (!button->isVisible())
            continue;
        texts << button->text();
        if (button->isDefault())
            defaultText = button->text();
    }
    return texts;
}

} // namespace

DialogAnswerer::Action DialogAnswerer::pressButton(const QString &text)
{
    return [text](QWidget *dialog) {
        const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            // The text is compared exactly, ampersand included, so a button with a mnemonic must
            // be asked for as "&Close".
            if (button->isVisible() && button->text() == text) {
                button->click();
                return;
            }
        }
        qWarning("DialogAnswerer: no button \"%s\"; closing the dialog instead", qPrintable(text));
        // Closing still ends the dialog's event loop, so a wrong button name gives a warning
        // rather than a hang.
        dialog->close();
    };
}

DialogAnswerer::Action DialogAnswerer::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    return [key, modifiers](QWidget *dialog) {
        // The key goes where the dialog's focus is, as a typed key would.
        QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    };
}

DialogAnswerer::Action DialogAnswerer::closeWindow()
{
    return [](QWidget *dialog) { dialog->close(); };
}

DialogAnswerer::DialogAnswerer()
{
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &DialogAnswerer::poll);
    m_poll.start();
}

DialogAnswerer::DialogAnswerer(Action action, int deadlineMs) : DialogAnswerer()
{
    m_actions << std::move(action);
    m_deadline.setSingleShot(true);
    // After the deadline, any new dialog counts as unexpected even if actions remain; a dialog
    // that came in time is not affected.
    connect(&m_deadline, &QTimer::timeout, this, [this] { m_expired = true; });
    m_deadline.start(deadlineMs);
}

// QTest::qFail marks the running test as failed when the answerer goes out of scope.
DialogAnswerer::~DialogAnswerer()
{
    // Whatever the test went on to check, a dialog nobody expected is a failure.
    if (m_unexpected)
        QTest::qFail("an unexpected dialog came up", __FILE__, __LINE__);
}

DialogAnswerer &DialogAnswerer::then(Action action)
{
    m_actions << std::move(action);
    return *this;
}

const DialogAnswerer::Seen &DialogAnswerer::seen(int index) const
{
    static const Seen none;
    // An index past the end gives an empty Seen with NoIcon, so a test comparing its fields fails
    // on the values instead of crashing.
    return index < m_seen.size() ? m_seen.at(index) : none;
}

void DialogAnswerer::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    // m_dialog is a QPointer, so one dialog is handled once across many polls, and once it is
    // deleted it no longer blocks a new dialog at the same address.
    if (!dialog || !dialog->isVisible() || dialog == m_dialog)
        return;
    m_dialog = dialog;
    Seen seen;
    seen.caption = dialog->windowTitle();
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
    }
    seen.buttons = buttonTexts(dialog, seen.defaultButton);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != dialog && window->isVisible())
            seen.topLevelWindows << window->objectName();
    }
    // Decided before the Seen is appended, so the n-th dialog is expected only if at least n
    // actions exist.
    const bool expected = m_seen.size() < m_actions.size() && !m_expired;
    m_seen << seen;
    if (expected) {
        // After the append, size minus one is this dialog's place, so the i-th dialog gets the
        // i-th action.
        m_actions.at(m_seen.size() - 1)(dialog);
        return;
    }
    // Not a dialog this answerer was set up for, or too late: close it so that nothing waits
    // forever, and let the test see that something went wrong.
    m_unexpected = true;
    qWarning("DialogAnswerer: unexpected dialog \"%s\": %s", qPrintable(seen.caption), qPrintable(seen.text));
    dialog->close();
}
