#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// Answers the next modal dialog the code under test shows, as a user would: it watches for
// QApplication::activeModalWidget() while that code runs its dialog's event loop, notes what the
// dialog shows, then acts on it (a button, a key, or closing the window).
//
//     DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
//     showInformation(QStringLiteral("Pronto"));
//     QVERIFY(answer.answered());
//     QCOMPARE(answer.seen().caption, QStringLiteral("Tst_shell_dialogs"));
//
// then() answers the dialogs that follow, in order; keep one answerer alive at a time (give each
// its own block), since an answerer that has used up its answers closes any further dialog. A
// dialog that has not come within the deadline fails the answer; one that comes later still, or
// one more than it was set up for, is closed so that a test never hangs on it, counted, and
// fails the running test.
//
// An answerer made with no action checks that no dialog comes at all while it lives:
//
//     DialogAnswerer none;
//     runAction([] {});
//     QCOMPARE(none.count(), 0);
class DialogAnswerer : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(QWidget *dialog)>;

    struct Seen
    {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;     // button texts in the order they sit in the dialog
        QString defaultButton;   // text of the default button, empty when none
        QString className;       // e.g. "QMessageBox"
        QStringList topLevelWindows; // object names of the visible windows while it showed
    };

    static Action pressButton(const QString &text);
    static Action pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static Action closeWindow();

    // Expects no dialog: any that comes is closed and fails the test.
    DialogAnswerer();
    explicit DialogAnswerer(Action action, int deadlineMs = 10000);
    ~DialogAnswerer() override;

    // Answers one more dialog after the ones before it.
    DialogAnswerer &then(Action action);

    // Every dialog it was set up for came in time and was answered, and no other came.
    bool answered() const { return m_seen.size() == m_actions.size() && !m_unexpected; }
    bool unexpected() const { return m_unexpected; }
    // Every dialog that came, expected or not.
    int count() const { return int(m_seen.size()); }
    // What the first (or the i-th) dialog showed.
    const Seen &seen(int index = 0) const;

private:
    void poll();

    QList<Action> m_actions;
    QList<Seen> m_seen;
    QTimer m_poll;
    QTimer m_deadline;
    QPointer<QWidget> m_dialog;
    bool m_unexpected = false;
    bool m_expired = false;
};
