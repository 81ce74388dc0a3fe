/*
 * Runs start-up through StartUp::run and checks its exit code, each box it raised and what reached
 * the error stream. A DialogAnswerer answers the boxes, and a WindowCloser ends the event loop
 * once the main window is up. The cases cover an unreachable database, a normal start with the
 * stored style, a style that cannot be found, a termination signal while the window is shown, and
 * the real binary with no display. The fixture opens a test database once for all cases and clears
 * the style sheet before each case.
 */
#include "shell/Form2.h"
#include "shell/QuelpoApplication.h"
#include "shell/StartUp.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <sstream>

// Start-up from the style to the event loop, run in this process so that the test can answer the
// modal boxes it shows; and the real program started without a display.
class ShellStartUpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void databaseUnreachable_data();
    void databaseUnreachable();
    void windowShownInStyleAndClosingEndsWithZero();
    void missingStyleReportedBeforeTheWindow();
    void terminationSignalEndsLikeClosing_data();
    void terminationSignalEndsLikeClosing();
    void noDisplay();

private:
    // Created in initTestCase and reset in cleanupTestCase; cases that need a reachable database
    // take their settings from it.
    std::unique_ptr<TestDatabase> m_db;
};

namespace {

// Closes the main window once it is on screen, as the user would (or as `end` does), and notes
// what it showed.
class WindowCloser : public QObject
{
public:
    // The default end closes the form as the user would; terminationSignalEndsLikeClosing passes
    // one that raises a signal instead.
    explicit WindowCloser(std::function<void(Form2 &)> end = [](Form2 &form) { form.close(); })
    {
        // Polls every 5 ms because the form is made inside StartUp::run, where the test cannot
        // reach it directly.
        connect(&m_poll, &QTimer::timeout, this, [this, end = std::move(end)] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget *window : windows) {
                auto *form = qobject_cast<Form2 *>(window);
                // Waiting while a modal box is active keeps the closer from acting while, for
                // example, the missing-style error is up, and leaves that box to the
                // DialogAnswerer.
                if (form && form->isVisible() && !QApplication::activeModalWidget()) {
                    // Stopped before end runs, so the form is recorded and ended only once, even
                    // if end goes back to the event loop.
                    m_poll.stop();
                    // Records the current tab and the application's sheet while the form is still
                    // shown, before end acts on it.
                    shownPage = form->PageControl1()->currentWidget()->objectName();
                    styleSheet = qApp->styleSheet();
                    end(*form);
                }
            }
        });
        m_poll.start(5);
    }
    QString shownPage;
    QString styleSheet;

private:
    QTimer m_poll;
};

// A null argument keeps the fixed setting, so each row points only the named field at something
// that does not exist.
ConnectionSettings unreachable(const char *database, const char *library)
{
    ConnectionSettings settings = ConnectionSettings::fixed();
    if (database)
        settings.database = QLatin1String(database);
    if (library)
        settings.clientLibrary = QLatin1String(library);
    return settings;
}

} // namespace

void ShellStartUpTest::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("shell_startup"));
}

void ShellStartUpTest::cleanupTestCase()
{
    m_db.reset();
}

void ShellStartUpTest::init()
{
    // A case that loaded the stored style leaves its sheet on the application; clearing it lets
    // missingStyleReportedBeforeTheWindow check that no sheet was applied.
    qApp->setStyleSheet(QString());
}

void ShellStartUpTest::databaseUnreachable_data()
{
    QTest::addColumn<ConnectionSettings>("settings");
    // The message as shown, with the full stop that the box adds where it lacks one.
    QTest::addColumn<QString>("message");
    // A port with no server behind it, so the connection attempt itself fails.
    QTest::newRow("server not running")
        << unreachable("localhost/3059:/nonexistent.fdb", nullptr)
        // Ends in a full stop already: none is added.
        << "[FireDAC][Phys][FB]Unable to complete network request to host \"localhost\".\n"
           "-Failed to establish a connection.";
    QTest::newRow("database file missing")
        << unreachable("localhost/3050:/nonexistent/QUELPO.FDB", nullptr)
        << "[FireDAC][Phys][FB]I/O error during \"open\" operation for file "
           "\"/nonexistent/QUELPO.FDB\"\n-Error while trying to open file\n"
           "-No such file or directory.";
    QTest::newRow("client library missing")
        << unreachable(nullptr, "/nonexistent/libfbclient.so.2")
        << "[FireDAC][Phys][FB]-314. Cannot load vendor library [/nonexistent/libfbclient.so.2]. "
           "/nonexistent/libfbclient.so.2: cannot open shared object file: No such file or "
           "directory\nHint: check it is in the PATH or application EXE directories, and has x64 "
           "bitness.";
}

void ShellStartUpTest::databaseUnreachable()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, message);
    std::ostringstream errors;
    DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
    // The error box is modal, so run stays inside it until the answerer presses OK, and then ends
    // with 1.
    const int exitCode = StartUp(settings, StyleManager(), errors).run();

    QCOMPARE(exitCode, 1);
    QVERIFY(answer.answered());
    const DialogAnswerer::Seen &seen = answer.seen();
    QCOMPARE(seen.caption, QStringLiteral("Application Error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    // The module is named after the running executable, which here is this test program.
    const QString prefix = QStringLiteral("Exception DatabaseError in module tst_shell_startup at ");
    QVERIFY2(seen.text.startsWith(prefix), qPrintable(seen.text));
    // Only the start and the end are fixed; the address between them depends on where the failure
    // was raised and is not compared.
    QVERIFY2(seen.text.endsWith(QStringLiteral(".\r\n") + message + QStringLiteral("\r\n")),
             qPrintable(seen.text));
    // The same text on the error output, for a program started from a terminal or a script.
    QCOMPARE(QString::fromStdString(errors.str()), seen.text);

    // No main window was ever shown, and none is left.
    QVERIFY(!seen.topLevelWindows.contains(QStringLiteral("Form2")));
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        QVERIFY(!qobject_cast<Form2 *>(window));
}

void ShellStartUpTest::windowShownInStyleAndClosingEndsWithZero()
{
    std::ostringstream errors;
    WindowCloser closer;
    // An answerer with no action closes and counts any box, so a count of zero proves a normal
    // start shows none.
    DialogAnswerer none;
    const int exitCode = StartUp(m_db->settings(), StyleManager(), errors).run();
    QCOMPARE(exitCode, 0);
    QCOMPARE(closer.shownPage, QStringLiteral("TabSheet1"));
    // The sheet's opening comment shows the stored style was applied before the window appeared.
    QVERIFY(closer.styleSheet.startsWith(QStringLiteral("/* style-name: Iceberg Classico */")));
    QCOMPARE(none.count(), 0);
    QVERIFY(errors.str().empty());
}

void ShellStartUpTest::missingStyleReportedBeforeTheWindow()
{
    std::ostringstream errors;
    WindowCloser closer;
    DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("&Close")));
    // A resource folder with no styles makes the stored style unfindable while the database stays
    // reachable.
    const int exitCode =
        StartUp(m_db->settings(), StyleManager(QStringLiteral(":/no-styles-here")), errors).run();
    // A missing style is reported but is not fatal: the program still runs to a normal close.
    QCOMPARE(exitCode, 0);
    QVERIFY(answer.answered());
    QCOMPARE(answer.count(), 1);
    QCOMPARE(answer.seen().caption, QStringLiteral("Error"));
    QCOMPARE(answer.seen().text, QStringLiteral("Style 'Iceberg Classico' not found"));
    // No other window was visible while the box showed, so the error came before the main window.
    QVERIFY(answer.seen().topLevelWindows.isEmpty());
    // The window then opened in the plain look.
    QCOMPARE(closer.shownPage, QStringLiteral("TabSheet1"));
    QVERIFY(closer.styleSheet.isEmpty());
}

void ShellStartUpTest::terminationSignalEndsLikeClosing_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("logout or kill") << SIGTERM;
    QTest::newRow("Ctrl+C in the terminal") << SIGINT;
}

void ShellStartUpTest::terminationSignalEndsLikeClosing()
{
    QFETCH(int, signal);
    std::ostringstream errors;
    // The client library handles these signals itself once loaded; the program must still end.
    WindowCloser closer([signal](Form2 &) { ::raise(signal); });
    const int exitCode = StartUp(m_db->settings(), StyleManager(), errors).run();
    // The signal ends the event loop with the same exit code as closing the window.
    QCOMPARE(exitCode, 0);
    QCOMPARE(closer.shownPage, QStringLiteral("TabSheet1"));
}

void ShellStartUpTest::noDisplay()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables removed, no display platform is chosen, so the real program must find
    // out on its own that it cannot open a window.
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(variable));
    program.setProcessEnvironment(environment);
    // QUELPO_BINARY is a build-time string naming the program's path.
    program.start(QStringLiteral(QUELPO_BINARY), {});
    // Waits up to a minute, so a program that hangs fails here rather than blocking the suite.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("precisa de uma tela gráfica")), qPrintable(said));
    // The hint must name the same binary path that was started.
    QVERIFY2(said.contains(QStringLiteral("xvfb-run -a " QUELPO_BINARY)), qPrintable(said));
}

int main(int argc, char *argv[])
{
    // The application object must exist before any widget is made, so it is built before qExec and
    // lives through all the cases.
    QuelpoApplication application(argc, argv);
    ShellStartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_startup.moc"
