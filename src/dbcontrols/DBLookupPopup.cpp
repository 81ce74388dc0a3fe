/*
 * Draws and drives the pop-up list of names for a lookup box: a fixed number of rows starting at
 * m_top, one optional highlighted row, and a scroll bar that shows only when names overflow. Keys,
 * mouse and wheel change the highlight or the top row through moveHighlight, setHighlighted and
 * setTopRow. When the view nears either end of the held names and the list goes on, it emits
 * rowsBeforeWanted or rowsAfterWanted, and the owner answers inside the emit by calling
 * prependNames or appendNames. choose and hideEvent share m_chosen, so each close emits either
 * chosen or dismissed.
 */
#include "dbcontrols/DBLookupPopup.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

DBLookupPopup::DBLookupPopup(QWidget *owner)
    : QFrame(owner, Qt::Popup), m_owner(owner), m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_scrollBar->hide();
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    // Only user scrolling reaches this handler, because code changes to the scroll bar are made
    // under QSignalBlocker.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_top = value;
        update();
        topRowMoved();
    });
}

int DBLookupPopup::rowHeight() const
{
    // Each row is the font height plus 2 pixels, so a 16-pixel font gives 18-pixel rows.
    return fontMetrics().height() + 2;
}

QSize DBLookupPopup::sizeHint() const
{
    const int frame = frameWidth();
    // For example, 7 rows of 18 pixels inside a 1-pixel frame give a height of 128.
    return QSize(m_owner->width(), m_visibleRows * rowHeight() + 2 * frame);
}

void DBLookupPopup::setNames(const QStringList &names, int visibleRows, bool moreBefore, bool moreAfter)
{
    m_names = names;
    m_visibleRows = std::max(1, visibleRows);
    m_highlight = -1;
    // The "more" flags are cleared while setTopRow(0) runs, so it asks for no rows in the middle
    // of the reset. They are restored afterwards.
    m_moreBefore = m_moreAfter = false;
    updateScrollRange();
    setTopRow(0);
    m_moreBefore = moreBefore;
    m_moreAfter = moreAfter;
}

void DBLookupPopup::prependNames(const QStringList &names, bool moreBefore)
{
    m_moreBefore = moreBefore;
    if (names.isEmpty())
        return;
    m_names = names + m_names;
    const int added = int(names.size());
    // The highlight and the top row shift by the number added, so the same names stay in view. For
    // example, top 3 plus 30 prepended gives top 33.
    if (m_highlight >= 0)
        m_highlight += added;
    updateScrollRange();
    const QSignalBlocker quiet(m_scrollBar);
    m_top += added;
    m_scrollBar->setValue(m_top);
    update();
}

void DBLookupPopup::appendNames(const QStringList &names, bool moreAfter)
{
    m_moreAfter = moreAfter;
    m_names += names;
    updateScrollRange();
    update();
}

void DBLookupPopup::updateScrollRange()
{
    const QSignalBlocker quiet(m_scrollBar);
    // For example, 20 names in 7 rows hide 13, so the scroll range is 0 to 13.
    const int hidden = std::max(0, int(m_names.size()) - m_visibleRows);
    m_scrollBar->setRange(0, hidden);
    m_scrollBar->setPageStep(m_visibleRows);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setVisible(hidden > 0);
}

// Near either end of the names held, the list reads on, so that scrolling never stops short of
// the list's true end.
void DBLookupPopup::topRowMoved()
{
    if (!isVisible())
        return;
    // Fewer than a page of names lie above the view.
    if (m_moreBefore && m_top < m_visibleRows)
        Q_EMIT rowsBeforeWanted();
    // Fewer than a page of names lie below the view. For example, with 7 rows, 40 names and top
    // 27, 27 + 14 = 41 > 40, so more rows are asked for.
    if (m_moreAfter && m_top + 2 * m_visibleRows > m_names.size())
        Q_EMIT rowsAfterWanted();
}

QRect DBLookupPopup::listRect() const
{
    QRect rect = contentsRect();
    if (m_scrollBar->isVisible())
        rect.setRight(m_scrollBar->geometry().left() - 1);
    return rect;
}

QRect DBLookupPopup::rowRect(int index) const
{
    if (index < m_top || index >= m_top + m_visibleRows)
        return QRect();
    const QRect list = listRect();
    return QRect(list.left(), list.top() + (index - m_top) * rowHeight(), list.width(), rowHeight());
}

int DBLookupPopup::rowAt(const QPoint &pos) const
{
    const QRect list = listRect();
    if (!list.contains(pos))
        return -1;
    const int index = m_top + (pos.y() - list.top()) / rowHeight();
    // Clicks on the empty rows below the last name give -1.
    return index < m_names.size() ? index : -1;
}

void DBLookupPopup::setTopRow(int top)
{
    // The top row is clamped to the scroll range, so it never leaves a page only partly filled at
    // the end unless there are fewer names than rows.
    m_top = std::clamp(top, 0, m_scrollBar->maximum());
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setValue(m_top);
    }
    update();
    topRowMoved();
}

void DBLookupPopup::setHighlighted(int index)
{
    // Scrolling moves only as far as needed. For example, with 7 rows, top 0 and a highlight at 9,
    // the top becomes 3.
    m_highlight = index >= 0 && index < m_names.size() ? index : -1;
    if (m_highlight >= 0) {
        if (m_highlight < m_top)
            setTopRow(m_highlight);
        else if (m_highlight >= m_top + m_visibleRows)
            setTopRow(m_highlight - m_visibleRows + 1);
    }
    update();
}

void DBLookupPopup::moveHighlight(int index)
{
    // Beyond the names held, the list reads on first.
    while (index < 0 && m_moreBefore) {
        const qsizetype held = m_names.size();
        Q_EMIT rowsBeforeWanted();
        if (m_names.size() == held)
            break;
        index += int(m_names.size() - held);
    }
    while (index >= m_names.size() && m_moreAfter && readOnAfter()) {
    }
    if (m_names.isEmpty())
        return;
    index = std::clamp(index, 0, int(m_names.size()) - 1);
    if (index == m_highlight)
        return;
    // Scrolling to it may read names before the list's first and so move it on.
    setHighlighted(index);
    // m_highlight is sent rather than index, because the scroll may have prepended names and
    // shifted it.
    Q_EMIT highlightMoved(m_highlight);
}

// Asks for the names after the last; false when none came.
bool DBLookupPopup::readOnAfter()
{
    const qsizetype held = m_names.size();
    Q_EMIT rowsAfterWanted();
    return m_names.size() > held;
}

void DBLookupPopup::choose(int index)
{
    // m_chosen is set before hide(), so hideEvent can tell a choice from a dismissal. chosen is
    // emitted only after the list has closed.
    m_chosen = index >= 0;
    hide();
    if (m_chosen)
        Q_EMIT chosen(index);
}

void DBLookupPopup::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QRect contents = contentsRect();
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
    // The scroll bar runs down the right edge of the contents, at the style's scroll-bar width.
    m_scrollBar->setGeometry(contents.right() - width + 1, contents.top(), width, contents.height());
}

void DBLookupPopup::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect list = listRect();
    painter.fillRect(list, palette().color(QPalette::Base));
    painter.setClipRect(list);
    // Rows past the last name are left with only the base fill.
    for (int i = m_top; i < std::min(int(m_names.size()), m_top + m_visibleRows); ++i) {
        const QRect row = rowRect(i);
        const bool highlighted = i == m_highlight;
        if (highlighted)
            painter.fillRect(row, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(row.adjusted(2, 0, -2, 0), int(Qt::AlignLeft | Qt::AlignVCenter), m_names[i]);
    }
}

void DBLookupPopup::keyPressEvent(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    // A page moves one row less than the view, so one row stays in sight. With 7 rows a page is 6.
    const int page = std::max(1, m_visibleRows - 1);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt)
            choose(m_highlight);
        else
            moveHighlight(m_highlight < 0 ? 0 : m_highlight + (event->key() == Qt::Key_Up ? -1 : 1));
        return;
    case Qt::Key_PageUp:
        // With no highlight this passes a negative index, which moveHighlight meets by reading
        // earlier names or by clamping to 0.
        moveHighlight(m_highlight - page);
        return;
    case Qt::Key_PageDown:
        moveHighlight(m_highlight < 0 ? 0 : m_highlight + page);
        return;
    case Qt::Key_Home:
        if (m_moreBefore)
            Q_EMIT startWanted();
        moveHighlight(0);
        return;
    case Qt::Key_End:
        if (m_moreAfter)
            Q_EMIT endWanted();
        moveHighlight(int(m_names.size()) - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_highlight);
        return;
    case Qt::Key_Escape:
        choose(-1);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            break;
        // The focus leaves the box, which closes its list without a choice.
        choose(-1);
        // After closing, the Tab key is resent to the owner so that its normal focus change
        // happens.
        QCoreApplication::sendEvent(m_owner, event);
        return;
    default:
        break;
    }
    Q_EMIT keyTyped(event);
}

bool DBLookupPopup::focusNextPrevChild(bool)
{
    // Nothing in the list takes the focus: Tab is a key for keyPressEvent.
    return false;
}

void DBLookupPopup::mousePressEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint())) {
        if (const int row = rowAt(event->position().toPoint()); row >= 0)
            moveHighlight(row);
        return;
    }
    // A click outside closes the list. On the box itself it only closes it: handed on to the
    // box, the click would open the list again.
    const QPoint onOwner = m_owner->mapFromGlobal(event->globalPosition().toPoint());
    // The attribute is set only for a click inside the owner's rectangle. A click anywhere else is
    // still replayed to the widget under it.
    setAttribute(Qt::WA_NoMouseReplay, m_owner->rect().contains(onOwner));
    choose(-1);
}

void DBLookupPopup::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    // Mouse tracking is on, so hovering alone moves the highlight.
    if (row >= 0)
        moveHighlight(row);
}

void DBLookupPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event->position().toPoint());
    if (row >= 0)
        choose(row);
}

void DBLookupPopup::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units and scrolls one row, and smaller deltas do nothing. A notch up
    // (+120) lowers the top by one. The wheel scrolls the view and leaves the highlight where it
    // is.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setTopRow(m_top - steps);
}

void DBLookupPopup::showEvent(QShowEvent *event)
{
    m_chosen = false;
    setAttribute(Qt::WA_NoMouseReplay, false);
    QFrame::showEvent(event);
    // A list that opens near an end of its names asks for more at once, before any scrolling.
    topRowMoved();
}

void DBLookupPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    if (!m_chosen)
        Q_EMIT dismissed();
}
