#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

// The dialogs that every part of the program uses. Each is modal and returns when answered.

// Information message: caption the application title, no icon, one default button "OK";
// returns on "OK", Enter, Esc or closing it. Centred on the screen.
void showInformation(const QString &text);

// Confirmation dialog: caption "Confirm", question icon, "OK" (default) and "Cancel". True only
// for "OK" (or Enter); "Cancel", Esc and closing it decline.
bool confirm(const QString &question);

// Error box: caption the application title, critical icon, one button "OK", owned by the active
// window. Shows the failure's innermost message with the full-stop rule applied.
void showError(const std::exception &failure);
// The error box with a text that is already in its final form.
void showErrorText(const QString &text);

// Warning: caption the application title, warning icon, one button "OK", owned by the active
// window.
void showWarning(const QString &text);

// Runs one user action; a failure that escapes it stops it there and is shown in the error box,
// and the program goes on. What the action did before the failure stays done.
void runAction(const std::function<void()> &action);

// The caption of the information message and the error box, from the running program's file.
QString currentApplicationTitle();
