/*
 * Reads the bound queries' rows in list order, opening each query's cursor only after the previous
 * one runs dry.
 */
#include "data/CursorChain.h"

#include "data/Connection.h"

CursorChain::CursorChain(Connection &connection, QList<BoundQuery> queries, QList<FieldDef> columns)
    : m_connection(connection), m_queries(std::move(queries)), m_columns(std::move(columns))
{
}

CursorChain::~CursorChain() = default;

std::optional<QList<QVariant>> CursorChain::fetch()
{
    for (;;) {
        if (!m_open) {
            if (m_next >= m_queries.size())
                return std::nullopt;
            const BoundQuery &query = m_queries[m_next++];
            m_open = m_connection.openCursor(query.sql, query.types, query.params, m_columns);
        }
        if (auto row = m_open->fetch())
            return row;
        // The spent cursor is dropped so the next pass opens the following query; nullopt comes
        // once every query is spent.
        m_open.reset();
    }
}
