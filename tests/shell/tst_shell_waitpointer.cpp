#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "shell/WaitPointer.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

// The wait pointer over the program while database work runs.
class ShellWaitPointerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownWhileWorkRunsAndGoneWhenIdle();
    void runOfOperationsShowsOneUnbrokenPointer();
};

namespace {

bool waitCursorShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

ConnectionSettings missingLibrary()
{
    ConnectionSettings settings = ConnectionSettings::fixed();
    settings.clientLibrary = QStringLiteral("/nonexistent/libfbclient.so.2");
    return settings;
}

} // namespace

void ShellWaitPointerTest::shownWhileWorkRunsAndGoneWhenIdle()
{
    Connection connection(missingLibrary());
    WaitPointer pointer(connection);
    bool shownDuringWork = false;
    connect(&connection, &Connection::busyStarted, this,
            [&shownDuringWork] { shownDuringWork = waitCursorShown(); }, Qt::QueuedConnection);

    // A real operation: trying to load the client library.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, connection.open());
    QVERIFY(waitCursorShown());
    // It stays until the program is idle again, then goes.
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(shownDuringWork);
    QVERIFY(!pointer.isShown());
}

void ShellWaitPointerTest::runOfOperationsShowsOneUnbrokenPointer()
{
    Connection connection(missingLibrary());
    WaitPointer pointer(connection);
    for (int i = 0; i < 3; ++i) {
        // No event loop runs between the operations of one action.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, connection.open());
        QVERIFY(waitCursorShown());
    }
    QTRY_VERIFY(!QGuiApplication::overrideCursor());

    // One pointer only: a single restore would uncover any second one.
    Q_EMIT connection.busyStarted();
    Q_EMIT connection.busyEnded();
    Q_EMIT connection.busyStarted();
    QVERIFY(waitCursorShown());
    QTest::qWait(0);
    QVERIFY(waitCursorShown());
    Q_EMIT connection.busyEnded();
    QTRY_VERIFY(!pointer.isShown());
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(ShellWaitPointerTest)
#include "tst_shell_waitpointer.moc"
