#include "shell/Dialogs.h"

#include "shell/ApplicationTitle.h"
#include "shell/FailureText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString currentApplicationTitle()
{
    return programTitle(QCoreApplication::applicationFilePath());
}

void showInformation(const QString &text)
{
    // No parent: a dialog without one is centred on the screen rather than on a window.
    QMessageBox box(QMessageBox::NoIcon, currentApplicationTitle(), text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool confirm(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok);
}

void showError(const std::exception &failure)
{
    showErrorText(errorBoxText(failure));
}

namespace {

// A box with one "OK" over the window the user is working in.
void showOwnedBox(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, currentApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void showErrorText(const QString &text)
{
    showOwnedBox(QMessageBox::Critical, text);
}

void showWarning(const QString &text)
{
    showOwnedBox(QMessageBox::Warning, text);
}

void runAction(const std::function<void()> &action)
{
    QString failureText;
    try {
        action();
        return;
    } catch (const std::exception &failure) {
        // The box runs an event loop of its own: show it once the failure is left behind.
        failureText = errorBoxText(failure);
    }
    showErrorText(failureText);
}
