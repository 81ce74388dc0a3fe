#pragma once

#include <QList>
#include <QVariant>
#include <optional>

// The rows of an open query, read one at a time; the read transaction ends with the last row
// or when the cursor is destroyed.
class ResultCursor
{
public:
    virtual ~ResultCursor() = default;
    // The next row, typed by the query's columns; nothing once every row has been read.
    virtual std::optional<QList<QVariant>> fetch() = 0;
};
