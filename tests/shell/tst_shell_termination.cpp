// The termination signals: a logout or kill ends the program also when the descriptors the
// handlers need cannot be had, rather than being swallowed.
#include "shell/TerminationSignals.h"

#include <QCoreApplication>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Stands for the client library's handlers, which only shut attachments down.
void swallow(int) {}

} // namespace

class tst_shell_termination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsTheProgramWhenNoDescriptorIsLeft()
    {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGTERM, swallow);
            // No descriptor can be opened any more.
            const rlimit none = {0, 0};
            ::setrlimit(RLIMIT_NOFILE, &none);
            TerminationSignals termination;
            ::raise(SIGTERM);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the signal was swallowed");
        QCOMPARE(WTERMSIG(status), SIGTERM);
    }

    void theHandlerLeavesErrnoAsItWas()
    {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::alarm(20); // a handler that blocks on a full pipe would hang here
            TerminationSignals termination;
            // Nothing reads the signals here: soon the pipe is full and the handler's write fails.
            for (int i = 0; i < 100000; ++i) {
                errno = EDOM;
                ::raise(SIGTERM);
                if (errno != EDOM)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the handler blocked");
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(tst_shell_termination)
#include "tst_shell_termination.moc"
