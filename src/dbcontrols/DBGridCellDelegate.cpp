#include "dbcontrols/DBGridCellDelegate.h"

#include <QPainter>

DBGridCellDelegate::DBGridCellDelegate(CellPainter cellPainter, QObject *parent)
    : QAbstractItemDelegate(parent), m_cellPainter(std::move(cellPainter))
{
}

void DBGridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    painter->save();
    m_cellPainter(painter, option.rect, index);
    painter->restore();
}

QSize DBGridCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Rows and columns have fixed sizes; nothing is measured from the cells.
    return QSize();
}
