/*
 * Reads the first block at construction and hands it out row by row. After that, and only when
 * asked, it opens one unlimited statement that starts just past the block's last row.
 */
#include "data/WindowCursor.h"

WindowCursor::WindowCursor(Connection &connection, const SortWindow &window, std::optional<SortPosition> from,
                           int block)
    : m_connection(connection), m_window(window)
{
    CursorChain statements(m_connection, m_window.rowsFrom(from, true, block), m_window.columns());
    while (int(m_firstBlock.size()) < block) {
        std::optional<QList<QVariant>> row = statements.fetch();
        if (!row)
            break;
        m_firstBlock.push_back(std::move(*row));
    }
    // A short block means the list ended inside it. For example, block 20 with 7 rows found sets
    // this, and no second statement is ever opened.
    m_endReached = int(m_firstBlock.size()) < block;
    if (!m_firstBlock.empty())
        m_lastRead = m_window.positionOf(m_firstBlock.back());
}

std::optional<QList<QVariant>> WindowCursor::fetch()
{
    if (!m_firstBlock.empty()) {
        QList<QVariant> row = std::move(m_firstBlock.front());
        m_firstBlock.pop_front();
        return row;
    }
    if (m_endReached)
        return std::nullopt;
    // The bound excludes m_lastRead, so the block's last row is not read twice.
    if (!m_rest)
        m_rest = std::make_unique<CursorChain>(m_connection, m_window.rowsFrom(m_lastRead, false, 0), m_window.columns());
    return m_rest->fetch();
}
