#pragma once

#include "booklet/report/RecordSource.h"
#include "data/DatabaseError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// Rows held in memory for layout tests, with a cursor that moves like a data set's and counts
// the moves made on it. `openFailure` makes open() fail as a database would, `nextFailure` the
// move onto row `failingRow` (counted from 0) as a lost server would.
class MemoryRecordSource : public RecordSource
{
public:
    using Row = QHash<QString, QVariant>;

    QList<Row> rows;
    std::optional<QString> openFailure;
    std::optional<QString> nextFailure;
    int failingRow = -1;
    int current = -1;
    bool atEnd = true;
    bool opened = false;
    int moves = 0;

    void open() override
    {
        if (openFailure)
            throw DatabaseError(*openFailure);
        if (!opened) {
            opened = true;
            current = rows.isEmpty() ? -1 : 0;
            atEnd = rows.isEmpty();
        }
    }
    void first() override
    {
        ++moves;
        current = rows.isEmpty() ? -1 : 0;
        atEnd = rows.isEmpty();
    }
    void next() override
    {
        ++moves;
        if (nextFailure && current + 1 == failingRow)
            throw DatabaseError(*nextFailure);
        if (current + 1 < rows.size())
            ++current;
        else
            atEnd = true;
    }
    bool eof() const override { return atEnd; }
    bool isEmpty() const override { return rows.isEmpty(); }
    QVariant value(const QString &field) const override
    {
        return current < 0 ? QVariant() : rows.at(current).value(field);
    }
};
