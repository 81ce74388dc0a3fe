#include "data/WindowCursor.h"

#include "data/CursorChain.h"

WindowCursor::WindowCursor(Connection &connection, const SortWindow &window, std::optional<SortPosition> from,
                           int block)
    : m_connection(connection), m_window(window), m_from(std::move(from)), m_block(block)
{
    readBlock();
}

void WindowCursor::readBlock()
{
    CursorChain statements(m_connection, m_window.rowsFrom(m_from, m_inclusive, m_block), m_window.columns());
    int read = 0;
    for (; read < m_block; ++read) {
        std::optional<QList<QVariant>> row = statements.fetch();
        if (!row)
            break;
        m_rows.push_back(std::move(*row));
    }
    m_lastBlockRead = read < m_block;
    if (read > 0) {
        m_from = m_window.positionOf(m_rows.back());
        m_inclusive = false;
    }
}

std::optional<QList<QVariant>> WindowCursor::fetch()
{
    if (m_rows.empty() && !m_lastBlockRead)
        readBlock();
    if (m_rows.empty())
        return std::nullopt;
    QList<QVariant> row = std::move(m_rows.front());
    m_rows.pop_front();
    return row;
}
