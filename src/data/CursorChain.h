#pragma once

#include "data/FieldDef.h"
#include "data/ResultCursor.h"
#include "data/SortWindow.h"

#include <memory>

class Connection;

// The rows of several queries read one after the other as one list; each query is opened only
// when the one before it has given its last row.
class CursorChain : public ResultCursor
{
public:
    CursorChain(Connection &connection, QList<BoundQuery> queries, QList<FieldDef> columns);
    ~CursorChain() override;

    std::optional<QList<QVariant>> fetch() override;

private:
    Connection &m_connection;
    QList<BoundQuery> m_queries;
    QList<FieldDef> m_columns;
    qsizetype m_next = 0;
    std::unique_ptr<ResultCursor> m_open;
};
