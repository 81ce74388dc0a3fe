#pragma once

#include <QProcess>
#include <QTemporaryDir>

// A Firebird server of a test's own, on a spare loopback port, for tests that take the server
// away: the shared server on port 3050, which the other tests use at the same time, never sees
// it. It runs from a folder of its own (configuration, lock files and a copy of the shared
// server's security database, so the program's credentials hold), and dies with the test.
class OwnServer
{
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    int port() const { return m_port; }

    // Starts the server, unless it runs, and waits until it takes connections.
    void start();
    // Ends the server at once, as a crash or a pulled cable would: no attachment is told.
    void kill();

private:
    QTemporaryDir m_folder;
    int m_port = 0;
    QProcess m_process;
};
