#pragma once

#include "data/CursorChain.h"
#include "data/ResultCursor.h"
#include "data/SortWindow.h"

#include <deque>
#include <memory>

class Connection;

// The rows of a sort window from a given row on (or from the start). The first block is read
// at once by a statement bounded to it, so that a failure shows here and the server sends no
// rows beyond it ahead of time (which the connection's next statement would wait for: showing
// one block of a long list then costs what it costs for a short one). The rest, once asked for,
// comes from one statement that reads on from the last row of that block.
class WindowCursor : public ResultCursor
{
public:
    WindowCursor(Connection &connection, const SortWindow &window, std::optional<SortPosition> from, int block);

    std::optional<QList<QVariant>> fetch() override;

private:
    Connection &m_connection;
    const SortWindow &m_window;
    std::deque<QList<QVariant>> m_firstBlock;
    bool m_endReached = false;
    std::optional<SortPosition> m_lastRead;
    std::unique_ptr<CursorChain> m_rest;
};
