#pragma once

#include <QHeaderView>
#include <functional>

// The title row or the indicator column of a data grid. Titles are written flush left and
// highlight under the pointer; clicking one does nothing else, and dragging a border between
// two changes the column's width. The indicator column marks the current row: an arrow while
// it is browsed, an I-beam while it is being changed, an asterisk while it is a new row.
class DBGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    enum class Mark { None, Browse, Edit, Insert };
    using MarkOf = std::function<Mark(int row)>;

    // A vertical header is the indicator column and asks `markOf` what each row shows.
    DBGridHeader(Qt::Orientation orientation, MarkOf markOf = {}, QWidget *parent = nullptr);

    // The title under the pointer, -1 when none.
    int hoveredSection() const { return m_hover; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void setHover(int section);
    void paintMark(QPainter *painter, const QRect &rect, Mark mark) const;

    MarkOf m_markOf;
    int m_hover = -1;
};
