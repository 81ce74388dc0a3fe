#pragma once

#include <QAbstractItemDelegate>
#include <functional>

// Hands the drawing of each cell of a grid's view back to the grid, which knows its current
// cell, its formats and its drawing hook. Editing does not go through delegates.
class DBGridCellDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    using CellPainter = std::function<void(QPainter *painter, const QRect &rect, const QModelIndex &index)>;

    explicit DBGridCellDelegate(CellPainter cellPainter, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    CellPainter m_cellPainter;
};
