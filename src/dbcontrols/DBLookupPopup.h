#pragma once

#include <QFrame>
#include <QStringList>

class QScrollBar;

// The open list of a lookup box: a pop-up column of names with one highlighted. It shows a fixed
// number of rows, empty ones when there are fewer names, with a scroll bar when there are more.
// The arrow, page, Home and End keys, the mouse over a name and the wheel move the highlight; a
// click on a name, Enter, Alt+Up or Alt+Down choose it; Esc or a click outside close the list
// without a choice, and so do Tab and Shift+Tab, which then move the focus on from the box. Other
// keys are handed on to the box.
//
// The names may be a stretch of a longer list: the list then asks for the rows before or after
// it as it is scrolled or moved near either end, and for the start or the end of the list on
// Home and End.
class DBLookupPopup : public QFrame
{
    Q_OBJECT

public:
    explicit DBLookupPopup(QWidget *owner);

    // `moreBefore` and `moreAfter`: the list goes on beyond the names given.
    void setNames(const QStringList &names, int visibleRows, bool moreBefore = false, bool moreAfter = false);
    // Names read before the first or after the last; the view and the highlight stay on theirs.
    void prependNames(const QStringList &names, bool moreBefore);
    void appendNames(const QStringList &names, bool moreAfter);
    int visibleRows() const { return m_visibleRows; }
    int rowHeight() const;
    // The highlighted name's index, -1 when none; setting it scrolls it into sight.
    int highlighted() const { return m_highlight; }
    void setHighlighted(int index);
    int topRow() const { return m_top; }
    // The rectangle of the name at `index`, in this widget, when it is in sight.
    QRect rowRect(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    // The user moved the highlight to the name at `index`.
    void highlightMoved(int index);
    // The user chose the name at `index`; the list has closed.
    void chosen(int index);
    // The list closed without a choice.
    void dismissed();
    // A key the list does not use itself.
    void keyTyped(QKeyEvent *event);
    // The list wants the names before its first, after its last, or those at the start or the
    // end of the list (given by the calls above, before the signal returns).
    void rowsBeforeWanted();
    void rowsAfterWanted();
    void startWanted();
    void endWanted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowAt(const QPoint &pos) const;
    QRect listRect() const;
    void moveHighlight(int index);
    void choose(int index);
    void setTopRow(int top);
    void topRowMoved();
    void updateScrollRange();
    bool readOnAfter();

    QWidget *m_owner;
    QScrollBar *m_scrollBar;
    QStringList m_names;
    int m_visibleRows = 1;
    int m_top = 0;
    int m_highlight = -1;
    bool m_chosen = false;
    bool m_moreBefore = false;
    bool m_moreAfter = false;
};
