#pragma once

#include "data/ResultCursor.h"
#include "data/SortWindow.h"

#include <deque>

class Connection;

// The rows of a sort window from a given row on (or from the start), read a block at a time,
// each block by a bounded statement of its own: nothing stays open on the server between
// blocks, and the server never sends rows ahead that nobody asked for, which a later statement
// of the connection would have to wait for. The first block is read when the cursor is made, so
// that a failure to read shows there.
class WindowCursor : public ResultCursor
{
public:
    WindowCursor(Connection &connection, const SortWindow &window, std::optional<SortPosition> from, int block);

    std::optional<QList<QVariant>> fetch() override;

private:
    void readBlock();

    Connection &m_connection;
    const SortWindow &m_window;
    std::optional<SortPosition> m_from;
    bool m_inclusive = true;
    int m_block;
    bool m_lastBlockRead = false;
    std::deque<QList<QVariant>> m_rows;
};
