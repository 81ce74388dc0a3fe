/*
 * Sets up a virtual X desktop for focus tests and drives its pointer and keyboard. The constructor
 * starts Xvfb, reads back the display it picked through a pipe, and points DISPLAY at it. It then
 * starts openbox and polls xprop until the manager has claimed the screen. The static helpers each
 * run xdotool once and wait for it, so they need DISPLAY set by a live instance. The destructor
 * stops the window manager, then the server.
 */
#include "support/VirtualDesktop.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Starts a program that must keep running; a test cannot go on without it.
std::unique_ptr<QProcess> startProgram(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    if (!process->waitForStarted())
        qFatal("%s could not be started: run scripts/setup.sh --for-tests", qPrintable(program));
    return process;
}

} // namespace

VirtualDesktop::VirtualDesktop()
{
    // The server picks a free display and writes its number to the descriptor it is given.
    int ready[2];
    // ready[0] is the read end and ready[1] the write end.
    if (::pipe(ready) != 0)
        qFatal("no pipe for the display number");
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before exec, clearing close-on-exec on the write end so Xvfb keeps it as
    // the descriptor named after -displayfd.
    m_server->setChildProcessModifier([fd = ready[1]] { ::fcntl(fd, F_SETFD, 0); });
    m_server->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QString::number(ready[1]),
                                             QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
    ::close(ready[1]);
    if (!m_server->waitForStarted())
        qFatal("Xvfb could not be started: run scripts/setup.sh --for-tests");
    QByteArray number;
    char c;
    // The parent's write end is already closed, so if Xvfb exits without writing, read returns 0
    // and the loop ends instead of blocking; "99\n" gives ":99".
    while (::read(ready[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    ::close(ready[0]);
    if (number.isEmpty())
        qFatal("Xvfb did not report its display");
    qputenv("DISPLAY", ":" + number);
    // Forces the X platform, so an application created afterwards opens this display.
    qputenv("QT_QPA_PLATFORM", "xcb");

    m_windowManager = startProgram(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // The manager is ready once it has claimed the screen's selection.
    const QDeadlineTimer deadline(10000);
    // Polls every 20 ms for up to 10 s; xprop prints "window id" only once the property is set.
    while (!deadline.hasExpired()) {
        QProcess probe;
        probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        probe.waitForFinished();
        if (probe.readAllStandardOutput().contains("window id"))
            return;
        QThread::msleep(20);
    }
    qFatal("the window manager did not come up");
}

VirtualDesktop::~VirtualDesktop()
{
    // The window manager is an X client, so it goes before the server; SIGTERM comes first, then a
    // kill after 5 s.
    for (QProcess *process : {m_windowManager.get(), m_server.get()}) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished();
    }
}

void VirtualDesktop::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // False also when xdotool fails to start or misses the default time limit.
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        qFatal("xdotool %s failed", qPrintable(arguments.join(QLatin1Char(' '))));
}

void VirtualDesktop::click(QWidget *widget, const QPoint &local)
{
    // xdotool expects screen coordinates, so the point is mapped from widget coordinates first.
    const QPoint at = widget->mapToGlobal(local);
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

void VirtualDesktop::click(QWidget *widget)
{
    click(widget, widget->rect().center());
}

void VirtualDesktop::type(const QString &text)
{
    // A 20 ms delay between keystrokes.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

void VirtualDesktop::key(const QString &name)
{
    xdotool({QStringLiteral("key"), name});
}
