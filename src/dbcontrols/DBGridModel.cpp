#include "dbcontrols/DBGridModel.h"

#include "data/DataSet.h"
#include "dbcontrols/CellText.h"
#include "shell/Dialogs.h"

#include <algorithm>

DBGridModel::DBGridModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet), m_rows(shownRows())
{
    connect(&m_dataSet, &DataSet::rowsReset, this, &DBGridModel::rowsWereReset);
    connect(&m_dataSet, &DataSet::rowsFetched, this, &DBGridModel::rowsWereFetched);
    connect(&m_dataSet, &DataSet::fieldChanged, this, &DBGridModel::fieldWasChanged);
}

void DBGridModel::setLocale(const QLocale &locale)
{
    if (locale == m_locale)
        return;
    m_locale = locale;
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

int DBGridModel::shownRows() const
{
    if (!m_dataSet.isActive())
        return 0;
    return std::max(1, m_dataSet.recordCount());
}

QString DBGridModel::displayText(int row, int column) const
{
    if (row < 0 || row >= m_dataSet.recordCount() || column < 0 || column >= m_dataSet.fieldCount())
        return QString();
    return dbcontrols::displayText(m_dataSet.field(column).def(), m_dataSet.valueAt(row, column), m_locale);
}

int DBGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataSet.fieldCount();
}

QVariant DBGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const FieldDef &def = m_dataSet.field(index.column()).def();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        return index.row() < m_dataSet.recordCount()
            ? dbcontrols::editText(def, m_dataSet.valueAt(index.row(), index.column()), m_locale)
            : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(dbcontrols::fieldAlignment(def) | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_dataSet.fieldCount())
        return m_dataSet.field(section).name();
    return QVariant();
}

bool DBGridModel::canFetchMore(const QModelIndex &parent) const
{
    // After a failed read the list stays short until it is opened again; asking again would
    // only repeat the failure.
    return !parent.isValid() && m_dataSet.isActive() && m_dataSet.hasRowsAfter();
}

void DBGridModel::fetchMore(const QModelIndex &parent)
{
    // The view asks when its last row read comes into sight; one more block at a time keeps a
    // long list cheap to scroll through, and the current row stays where it is.
    // The view asks from its own event handling, where a failure can only be shown, not passed on.
    if (canFetchMore(parent))
        runAction([this] { m_dataSet.fetchNextBlock(); });
}

void DBGridModel::rowsWereReset()
{
    beginResetModel();
    m_rows = shownRows();
    endResetModel();
}

void DBGridModel::rowsWereFetched(int first, int last)
{
    // Rows read into an empty list replace its blank row.
    if (first == 0 || first != m_rows) {
        rowsWereReset();
        return;
    }
    beginInsertRows(QModelIndex(), first, last);
    m_rows = shownRows();
    endInsertRows();
}

void DBGridModel::fieldWasChanged()
{
    const int row = m_dataSet.currentIndex();
    if (row >= 0 && row < m_rows)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}
