/*
 * Counts the database operations the connection announces and keeps one override wait pointer
 * while any run. A start stops the settle timer and pushes the pointer only once. An end that
 * brings the count to zero starts the single-shot timer, and restore pops the pointer only if
 * nothing started meanwhile.
 */
#include "shell/WaitPointer.h"

#include "data/Connection.h"

#include <QCursor>
#include <QGuiApplication>

WaitPointer::WaitPointer(Connection &connection, QObject *parent)
    : QObject(parent)
{
    // The timer fires only from the event loop, so the pointer stays until the program is idle.
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &WaitPointer::restore);
    connect(&connection, &Connection::busyStarted, this, &WaitPointer::operationStarted);
    connect(&connection, &Connection::busyEnded, this, &WaitPointer::operationEnded);
}

WaitPointer::~WaitPointer()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

void WaitPointer::operationStarted()
{
    ++m_running;
    m_settle.stop();
    if (!m_shown) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

void WaitPointer::operationEnded()
{
    // An end without a matching start leaves the count at zero instead of negative.
    if (m_running > 0)
        --m_running;
    if (m_running == 0)
        m_settle.start();
}

void WaitPointer::restore()
{
    if (m_shown && m_running == 0) {
        QGuiApplication::restoreOverrideCursor();
        m_shown = false;
    }
}
