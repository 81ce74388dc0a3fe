/*
 * Runs a private Firebird server for tests that must kill and restart it, from a temporary folder
 * this object owns. The constructor takes a loopback port, fills a root folder with links to the
 * installed server's shared files and copies of its character sets and security database, and
 * writes a configuration that names that port and that copy. It then points the server at the root
 * and a lock folder through the environment and starts it. start() and kill() may be called in any
 * order, and each returns at once when the process is already in that state. The destructor kills
 * the server before the folder is removed.
 */
#include "support/OwnServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

namespace {

const QString kServer = QStringLiteral("/usr/sbin/firebird");
// Where Debian's Firebird keeps what every server instance shares: plugins, character sets, messages.
const QString kInstallRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kSecurityDatabase = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

// Listening on port 0 makes the system pick a free port, which is read back; the probe stops
// listening when it returns, so the server can bind that port.
int sparePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no spare loopback port: %s", qPrintable(probe.errorString()));
    return probe.serverPort();
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

// One connection attempt with a 200 ms limit; the socket closes as it leaves scope.
bool takesConnections(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(200);
}

} // namespace

// m_folder is declared before m_port, so the temporary folder already exists when the body runs.
OwnServer::OwnServer() : m_port(sparePort())
{
    const QDir folder(m_folder.path());
    const QString root = folder.filePath(QStringLiteral("root"));
    const QString security = folder.filePath(QStringLiteral("security3.fdb"));
    if (!folder.mkpath(QStringLiteral("root")) || !folder.mkpath(QStringLiteral("lock")))
        qFatal("cannot prepare %s", qPrintable(folder.path()));
    // Each shared part is linked under the private root by its own name, so the server, which
    // looks under FIREBIRD, finds it at the usual relative path.
    for (const char *shared : {"UDF", "firebird.msg", "lib", "plugins", "plugins.conf", "fbtrace.conf"}) {
        const QString name = QString::fromLatin1(shared);
        QFile::link(kInstallRoot + u'/' + name, root + u'/' + name);
    }
    // The character sets are copied, not linked: the server finds its character set module again
    // by a path under its own root, and one that leads elsewhere through a link is not found.
    const QDir intl(kInstallRoot + QStringLiteral("/intl"));
    folder.mkpath(QStringLiteral("root/intl"));
    for (const QString &name : intl.entryList(QDir::Files))
        QFile::copy(intl.filePath(name), root + QStringLiteral("/intl/") + name);
    // The copy lands in a fresh temporary folder, so no earlier file stands in its way.
    if (!QFile::copy(kSecurityDatabase, security))
        qFatal("cannot copy %s (the test must run as root or in the firebird group)",
               qPrintable(kSecurityDatabase));
    // For a port of 41234 this writes "RemoteServicePort = 41234", so only this server answers
    // there, and only on 127.0.0.1.
    writeFile(root + QStringLiteral("/firebird.conf"),
              QStringLiteral("RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\nSecurityDatabase = %2\n"
                             "UdfAccess = None\n")
                  .arg(m_port)
                  .arg(security));
    // Gives the alias security.db to the private copy and refuses remote attachments to it.
    writeFile(root + QStringLiteral("/databases.conf"),
              QStringLiteral("security.db = %1\n{\n  RemoteAccess = false\n}\n").arg(security));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), root);
    // A lock folder of its own keeps this server's lock files apart from the shared server's.
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), folder.filePath(QStringLiteral("lock")));
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(kServer);
    m_process.setWorkingDirectory(folder.path());
    // A test that dies takes its server with it.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    start();
}

OwnServer::~OwnServer()
{
    kill();
}

void OwnServer::start()
{
    // A process that is starting or running is left alone, so a second start() costs nothing.
    if (m_process.state() != QProcess::NotRunning)
        return;
    m_process.start();
    if (!m_process.waitForStarted())
        qFatal("%s could not be started: %s", qPrintable(kServer), qPrintable(m_process.errorString()));
    // Polls every 50 ms for up to 20 s; qWait keeps handling events meanwhile, and a server that
    // has exited fails at once with what it wrote.
    const QDeadlineTimer deadline(20000);
    while (!takesConnections(m_port)) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            qFatal("the test's own Firebird server does not listen on port %d: %s", m_port,
                   m_process.readAll().constData());
        QTest::qWait(50);
    }
}

void OwnServer::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // Waiting for the end lets the next start() find NotRunning and launch again.
    m_process.waitForFinished();
}
