#pragma once

#include "data/FieldDef.h"

#include <QList>
#include <QVariant>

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
    SortWindow(QString table, FieldDef sortField, FieldDef keyField);

    const FieldDef &sortField() const { return m_sortField; }
    const FieldDef &keyField() const { return m_keyField; }

    // The row whose key is `key`.
    BoundQuery rowWithKey(const QVariant &key) const;
    // The row at `from` and every row after it, in ascending order.
    QList<BoundQuery> rowsFrom(const SortPosition &from) const;
    // Every row before `before`: in ascending order, or nearest first when descending.
    QList<BoundQuery> rowsBefore(const SortPosition &before, Qt::SortOrder order) const;

private:
    BoundQuery select(const QString &where, Qt::SortOrder order) const;
    BoundQuery bounded(QChar side, bool inclusive, const SortPosition &at, Qt::SortOrder order) const;

    QString m_table;
    FieldDef m_sortField;
    FieldDef m_keyField;
};
