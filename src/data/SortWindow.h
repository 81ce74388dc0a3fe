#pragma once

#include "data/FieldDef.h"

#include <QList>
#include <QVariant>
#include <optional>

// One statement with its parameters, ready for Connection::openCursor.
struct BoundQuery
{
    QString sql;
    QList<FieldDef> types;
    QList<QVariant> params;
};

// Where a row stands in a list ordered by a sort field and then by its key: the row's values
// of both, as they were read.
struct SortPosition
{
    QVariant sortValue;
    QVariant key;
};

// The statements that read a stretch of a table's rows in the order "sort field, key", starting
// at a given row, without reading what lies before it: so that a long list can be shown around
// one row, and extended from there in either direction.
//
// The server puts null sort values first in ascending order, so each stretch is read as the
// rows with a null sort value and the rows with one, in that order, each by a statement whose
// bound is a plain comparison on the sort field (an index on "sort field, key", ascending and
// descending, serves both then; the statements are right without it, only slower).
class SortWindow
{
public:
    // `columns` are the columns of the rows read, the sort and key fields among them.
    SortWindow(QString table, QList<FieldDef> columns, const QString &sortField, const QString &keyField);

    const QList<FieldDef> &columns() const { return m_columns; }
    SortPosition positionOf(const QList<QVariant> &row) const;

    // The row whose key is `key`.
    BoundQuery rowWithKey(const QVariant &key) const;
    // At most `most` rows (0: no limit) in ascending order: from the start of the list, or from
    // `from` on, the row at `from` itself included when `inclusive`.
    QList<BoundQuery> rowsFrom(const std::optional<SortPosition> &from, bool inclusive, int most) const;
    // The rows before `before`, at most `most` (0: no limit): in ascending order, or nearest
    // first when descending.
    QList<BoundQuery> rowsBefore(const SortPosition &before, Qt::SortOrder order, int most) const;
    // The last `most` rows of the list, the last first.
    BoundQuery lastRows(int most) const;

private:
    BoundQuery select(const QString &where, Qt::SortOrder order, int most) const;
    BoundQuery bounded(QChar side, bool inclusive, const SortPosition &at, Qt::SortOrder order, int most) const;
    BoundQuery nullsBounded(QChar side, bool inclusive, const SortPosition &at, Qt::SortOrder order, int most) const;

    QString m_table;
    QList<FieldDef> m_columns;
    int m_sortIndex;
    int m_keyIndex;
};
