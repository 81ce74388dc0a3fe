/*
 * Draws each header section itself: first the style's own section frame, then, in the horizontal
 * header, the field's title flush left in the grid's font, or, in the vertical header, the mark
 * that `m_markOf` gives for that row. Mouse moves over the viewport set the hovered title, and
 * leaving the viewport clears it.
 */
#include "dbcontrols/DBGridHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

DBGridHeader::DBGridHeader(Qt::Orientation orientation, MarkOf markOf, QWidget *parent)
    : QHeaderView(orientation, parent), m_markOf(std::move(markOf))
{
    setSectionsClickable(false);
    setHighlightSections(false);
    // Without mouse tracking, move events arrive only while a button is held, so the hover would
    // not follow the pointer.
    viewport()->setMouseTracking(true);
}

void DBGridHeader::setHover(int section)
{
    // Only titles track hover. An unchanged section returns early so nothing is repainted for it.
    if (orientation() != Qt::Horizontal || section == m_hover)
        return;
    // Only the section losing the hover and the one gaining it are repainted. For example, moving
    // from 2 to 3 updates 2 and 3, and -1 (none) is skipped.
    const int before = m_hover;
    m_hover = section;
    if (before >= 0)
        updateSection(before);
    if (m_hover >= 0)
        updateSection(m_hover);
}

void DBGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    QHeaderView::mouseMoveEvent(event);
    // Past the last section logicalIndexAt gives -1, which clears the hover.
    setHover(logicalIndexAt(event->position().toPoint()));
}

bool DBGridHeader::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        setHover(-1);
    return QHeaderView::viewportEvent(event);
}

void DBGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    option.initFrom(this);
    option.state |= QStyle::State_Raised;
    if (orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    if (logicalIndex == m_hover)
        option.state |= QStyle::State_MouseOver;
    option.rect = rect;
    option.section = logicalIndex;
    option.orientation = orientation();
    const int visual = visualIndex(logicalIndex);
    // The position is chosen by visual index, so a moved section still gets the ends the style
    // draws for the first, last or only section.
    if (count() == 1)
        option.position = QStyleOptionHeader::OnlyOneSection;
    else if (visual == 0)
        option.position = QStyleOptionHeader::Beginning;
    else if (visual == count() - 1)
        option.position = QStyleOptionHeader::End;
    else
        option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    painter->save();
    // The clip keeps a long title inside its section, and the restore at the end undoes the font,
    // pen and clip.
    painter->setClipRect(rect);
    if (orientation() == Qt::Horizontal) {
        // Titles are written in the grid's own font, which their widths were measured with.
        painter->setFont(parentWidget() ? parentWidget()->font() : font());
        painter->setPen(palette().color(QPalette::ButtonText));
        const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        painter->drawText(rect.adjusted(2, 0, -2, 0), int(Qt::AlignLeft | Qt::AlignVCenter), title);
    } else if (m_markOf) {
        paintMark(painter, rect, m_markOf(logicalIndex));
    }
    painter->restore();
}

void DBGridHeader::paintMark(QPainter *painter, const QRect &rect, Mark mark) const
{
    const QPoint c = rect.center();
    // Antialiasing is off so these few-pixel shapes land on whole pixels: an 8-pixel-tall arrow,
    // an 8-pixel I-beam with 4-pixel bars, or a three-stroke asterisk.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setBrush(palette().color(QPalette::ButtonText));
    switch (mark) {
    case Mark::None:
        break;
    case Mark::Browse: {
        const QPoint arrow[] = {{c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 2, c.y() + 4}};
        painter->drawPolygon(arrow, 3);
        break;
    }
    case Mark::Edit:
        painter->drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        painter->drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
        painter->drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
        break;
    case Mark::Insert:
        painter->drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
        painter->drawLine(c.x() - 3, c.y() - 2, c.x() + 3, c.y() + 2);
        painter->drawLine(c.x() - 3, c.y() + 2, c.x() + 3, c.y() - 2);
        break;
    }
}
