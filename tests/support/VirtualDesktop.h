#pragma once

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <memory>

class QWidget;

// A desktop of real windows for tests about focus and activation, which the offscreen platform
// does not model: a virtual X display with a window manager on it, and the pointer and keyboard
// driven through the X server as a user's would be. Make it before the application object; it
// points the program at the display and stops both when it goes.
class VirtualDesktop
{
public:
    VirtualDesktop();
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    // Moves the pointer to `local` in `widget` and clicks the left button there.
    static void click(QWidget *widget, const QPoint &local);
    static void click(QWidget *widget);
    // Types `text` into whatever window has the keyboard.
    static void type(const QString &text);
    // Presses a key by its X name ("Tab", "shift+Tab", "BackSpace").
    static void key(const QString &name);

private:
    static void xdotool(const QStringList &arguments);

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
};
