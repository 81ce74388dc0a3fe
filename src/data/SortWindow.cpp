#include "data/SortWindow.h"

#include "data/DatabaseError.h"

namespace {

int columnIndex(const QList<FieldDef> &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

// The key comparison that keeps the rows on the `side` ("<" or ">") of a key, that key's own row
// included when `inclusive`.
QString keySide(QChar side, bool inclusive)
{
    return inclusive ? side + QStringLiteral("=") : QString(side);
}

} // namespace

SortWindow::SortWindow(QString table, QList<FieldDef> columns, const QString &sortField, const QString &keyField)
    : m_table(std::move(table)), m_columns(std::move(columns)), m_sortIndex(columnIndex(m_columns, sortField)),
      m_keyIndex(columnIndex(m_columns, keyField))
{
}

SortPosition SortWindow::positionOf(const QList<QVariant> &row) const
{
    return {row.value(m_sortIndex), row.value(m_keyIndex)};
}

BoundQuery SortWindow::select(const QString &where, Qt::SortOrder order, int most) const
{
    const QString first = most > 0 ? QStringLiteral("FIRST %1 ").arg(most) : QString();
    const QString filter = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    const QString direction = order == Qt::AscendingOrder ? QString() : QStringLiteral(" DESC");
    return {QStringLiteral("SELECT %1* FROM %2%3 ORDER BY %4%6, %5%6")
                .arg(first, m_table, filter, m_columns[m_sortIndex].sqlName(), m_columns[m_keyIndex].sqlName(),
                     direction),
            {},
            {}};
}

// Without an ORDER BY: with one, the server may walk the sort index to the row instead of
// taking it by its key.
BoundQuery SortWindow::rowWithKey(const QVariant &key) const
{
    const FieldDef &keyField = m_columns[m_keyIndex];
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_table, keyField.sqlName()), {keyField}, {key}};
}

// The rows with a sort value, on the `side` of `at` (whose sort value is not null): the sort
// comparison bounds the index range, and the rows of an equal sort value on the wrong side of
// `at`'s key are left out by a plain filter (an OR with the key would make the server collect
// the rows of a key range first).
BoundQuery SortWindow::bounded(QChar side, bool inclusive, const SortPosition &at, Qt::SortOrder order, int most) const
{
    const QChar opposite = side == QLatin1Char('<') ? QLatin1Char('>') : QLatin1Char('<');
    const FieldDef &sort = m_columns[m_sortIndex];
    const FieldDef &key = m_columns[m_keyIndex];
    BoundQuery query = select(QStringLiteral("%1 %2= ? AND NOT (%1 = ? AND %3 %4 ?)")
                                  .arg(sort.sqlName(), side, key.sqlName(), keySide(opposite, !inclusive)),
                              order, most);
    query.types = {sort, sort, key};
    query.params = {at.sortValue, at.sortValue, at.key};
    return query;
}

// The rows without a sort value on the `side` of `at` (whose sort value is null).
BoundQuery SortWindow::nullsBounded(QChar side, bool inclusive, const SortPosition &at, Qt::SortOrder order,
                                    int most) const
{
    const FieldDef &key = m_columns[m_keyIndex];
    BoundQuery query = select(QStringLiteral("%1 IS NULL AND %2 %3 ?")
                                  .arg(m_columns[m_sortIndex].sqlName(), key.sqlName(), keySide(side, inclusive)),
                              order, most);
    query.types = {key};
    query.params = {at.key};
    return query;
}

QList<BoundQuery> SortWindow::rowsFrom(const std::optional<SortPosition> &from, bool inclusive, int most) const
{
    if (!from)
        return {select(QString(), Qt::AscendingOrder, most)};
    if (from->sortValue.isValid())
        return {bounded(QLatin1Char('>'), inclusive, *from, Qt::AscendingOrder, most)};
    return {nullsBounded(QLatin1Char('>'), inclusive, *from, Qt::AscendingOrder, most),
            select(m_columns[m_sortIndex].sqlName() + QStringLiteral(" IS NOT NULL"), Qt::AscendingOrder, most)};
}

QList<BoundQuery> SortWindow::rowsBefore(const SortPosition &before, Qt::SortOrder order, int most) const
{
    if (!before.sortValue.isValid())
        return {nullsBounded(QLatin1Char('<'), false, before, order, most)};
    const BoundQuery nulls = select(m_columns[m_sortIndex].sqlName() + QStringLiteral(" IS NULL"), order, most);
    const BoundQuery named = bounded(QLatin1Char('<'), false, before, order, most);
    if (order == Qt::AscendingOrder)
        return {nulls, named};
    return {named, nulls};
}

// Descending, the server puts null sort values last, which keeps this the ascending order reversed.
BoundQuery SortWindow::lastRows(int most) const
{
    return select(QString(), Qt::DescendingOrder, most);
}
