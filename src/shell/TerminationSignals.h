#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a signal on the user-interface thread. The Firebird client
// library installs handlers of its own for some of them that only shut its attachments down, so
// without this a logout or `kill` would leave the program running. Install it after the client
// library has been loaded, so that these handlers are the ones in force.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void terminationRequested();

private:
    QSocketNotifier *m_notifier;
};
