#pragma once

#include <QObject>
#include <QTimer>

class Connection;

// Shows the wait pointer over the whole program while database work runs, and the normal pointer
// again 50 ms after the last operation ended, once the program is idle: a run of operations
// shows one unbroken wait pointer. Linux has no pointer marked "SQL", so it is the plain wait
// pointer.
class WaitPointer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSettleMs = 50;

    explicit WaitPointer(Connection &connection, QObject *parent = nullptr);
    ~WaitPointer() override;

    bool isShown() const { return m_shown; }

    void operationStarted();
    void operationEnded();

private:
    void restore();

    QTimer m_settle;
    int m_running = 0;
    bool m_shown = false;
};
