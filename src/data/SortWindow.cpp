#include "data/SortWindow.h"

SortWindow::SortWindow(QString table, FieldDef sortField, FieldDef keyField)
    : m_table(std::move(table)), m_sortField(std::move(sortField)), m_keyField(std::move(keyField))
{
}

BoundQuery SortWindow::select(const QString &where, Qt::SortOrder order) const
{
    const QString direction = order == Qt::AscendingOrder ? QString() : QStringLiteral(" DESC");
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3%5, %4%5")
                .arg(m_table, where, m_sortField.sqlName(), m_keyField.sqlName(), direction),
            {},
            {}};
}

BoundQuery SortWindow::rowWithKey(const QVariant &key) const
{
    BoundQuery query = select(m_keyField.sqlName() + QStringLiteral(" = ?"), Qt::AscendingOrder);
    query.types = {m_keyField};
    query.params = {key};
    return query;
}

// The rows on the `side` ("<" or ">") of `at`, counting `at` itself when `inclusive`: the sort
// comparison bounds the index range, and the rows of an equal sort value on the wrong side of
// `at`'s key are left out by a plain filter (an OR with the key would make the server collect
// the rows of a key range first).
BoundQuery SortWindow::bounded(QChar side, bool inclusive, const SortPosition &at, Qt::SortOrder order) const
{
    const QChar opposite = side == QLatin1Char('<') ? QLatin1Char('>') : QLatin1Char('<');
    const QString excluded = inclusive ? QString(opposite) : opposite + QStringLiteral("=");
    BoundQuery query = select(QStringLiteral("%1 %2= ? AND NOT (%1 = ? AND %3 %4 ?)")
                                  .arg(m_sortField.sqlName(), side, m_keyField.sqlName(), excluded),
                              order);
    query.types = {m_sortField, m_sortField, m_keyField};
    query.params = {at.sortValue, at.sortValue, at.key};
    return query;
}

QList<BoundQuery> SortWindow::rowsFrom(const SortPosition &from) const
{
    const QString sort = m_sortField.sqlName();
    if (from.sortValue.isValid())
        return {bounded(QLatin1Char('>'), true, from, Qt::AscendingOrder)};
    BoundQuery nulls = select(QStringLiteral("%1 IS NULL AND %2 >= ?").arg(sort, m_keyField.sqlName()),
                              Qt::AscendingOrder);
    nulls.types = {m_keyField};
    nulls.params = {from.key};
    return {nulls, select(sort + QStringLiteral(" IS NOT NULL"), Qt::AscendingOrder)};
}

QList<BoundQuery> SortWindow::rowsBefore(const SortPosition &before, Qt::SortOrder order) const
{
    const QString sort = m_sortField.sqlName();
    if (!before.sortValue.isValid()) {
        BoundQuery nulls = select(QStringLiteral("%1 IS NULL AND %2 < ?").arg(sort, m_keyField.sqlName()), order);
        nulls.types = {m_keyField};
        nulls.params = {before.key};
        return {nulls};
    }
    const BoundQuery nulls = select(sort + QStringLiteral(" IS NULL"), order);
    const BoundQuery named = bounded(QLatin1Char('<'), false, before, order);
    if (order == Qt::AscendingOrder)
        return {nulls, named};
    return {named, nulls};
}
