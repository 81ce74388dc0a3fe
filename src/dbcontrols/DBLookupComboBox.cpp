/*
 * Runs a drop-down box whose choice is a key value and whose shown text is the list field of the
 * matching record in a list data set. Key presses, typed text and clicks either step or search the
 * data set directly or open a DBLookupPopup filled from the rows the data set holds. The popup's
 * signals come back here to move the data set's current record, to read more rows into the popup
 * or to set the key value. Most work that touches the data set is passed to runAction. setKeyValue
 * is the one path that changes the choice, and it fixes m_text once for each change.
 */
#include "dbcontrols/DBLookupComboBox.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "dbcontrols/DBLookupPopup.h"
#include "shell/Dialogs.h"

#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <exception>

// Both field names are resolved to indexes once, so later lookups read values by column index. The
// default clock is QDeadlineTimer's current deadline in milliseconds, and setClock can replace it.
DBLookupComboBox::DBLookupComboBox(DataSource &listSource, const QString &keyField, const QString &listField,
                                   QWidget *parent)
    : QComboBox(parent), m_source(listSource),
      m_keyField(listSource.dataSet().fieldByName(keyField).index()),
      m_listField(listSource.dataSet().fieldByName(listField).index()), m_popup(new DBLookupPopup(this)),
      m_clock([] { return QDeadlineTimer::current().deadline(); })
{
    setFocusPolicy(Qt::StrongFocus);
    connect(m_popup, &DBLookupPopup::highlightMoved, this, &DBLookupComboBox::listHighlightMoved);
    connect(m_popup, &DBLookupPopup::chosen, this, &DBLookupComboBox::listChosen);
    connect(m_popup, &DBLookupPopup::dismissed, this, &DBLookupComboBox::listDismissed);
    connect(m_popup, &DBLookupPopup::keyTyped, this, [this](QKeyEvent *event) {
        runAction([&] { takeSearchKey(event); });
    });
    connect(m_popup, &DBLookupPopup::rowsBeforeWanted, this, [this] { runAction([this] { readBeforeList(); }); });
    connect(m_popup, &DBLookupPopup::rowsAfterWanted, this, [this] { runAction([this] { readAfterList(); }); });
    // Home and End on the open list jump the data set to its first or last record. The names it
    // then holds are loaded anew, because the popup's old stretch no longer matches them.
    connect(m_popup, &DBLookupPopup::startWanted, this, [this] {
        runAction([this] {
            listDataSet().first();
            showHeldNames();
        });
    });
    connect(m_popup, &DBLookupPopup::endWanted, this, [this] {
        runAction([this] {
            listDataSet().last();
            showHeldNames();
        });
    });
}

DataSet &DBLookupComboBox::listDataSet() const
{
    return m_source.dataSet();
}

void DBLookupComboBox::setDropDownRows(int rows)
{
    m_dropDownRows = std::max(1, rows);
}

bool DBLookupComboBox::isListOpen() const
{
    return m_popup->isVisible();
}

// ---- the list ----------------------------------------------------------------------------------

QVariant DBLookupComboBox::keyAt(int index) const
{
    return listDataSet().valueAt(index, m_keyField);
}

QString DBLookupComboBox::nameAt(int index) const
{
    return listDataSet().valueAt(index, m_listField).toString();
}

void DBLookupComboBox::moveList(int index)
{
    // A held row index goes to moveTo one higher, so row 0 is moveTo(1).
    listDataSet().moveTo(index + 1);
}

// ---- the key value -----------------------------------------------------------------------------

void DBLookupComboBox::setKeyValue(const QVariant &value)
{
    // An equal value returns before keyValueChanged, so setting the same key twice emits once.
    if (value == m_keyValue)
        return;
    m_keyValue = value;
    // The text is cleared before the lookup, so a key with no matching record, or a failed locate,
    // shows an empty box.
    m_text.clear();
    if (value.isValid()) {
        try {
            // Locating saves a pending change of the list's current record (or drops an untouched
            // new one) before the list moves, as any move does; it reads no more of a long list
            // than the rows around the one sought.
            DataSet &list = listDataSet();
            if (list.isActive() && list.locate(value))
                m_text = nameAt(list.currentIndex());
        } catch (const std::exception &) {
            // The choice stands even when the list cannot follow it; the box only shows no name,
            // and a record whose save failed stays in editing where it is shown.
            m_text.clear();
        }
    }
    update();
    Q_EMIT keyValueChanged(m_keyValue);
}

void DBLookupComboBox::step(int delta)
{
    DataSet &list = listDataSet();
    if (!list.isActive())
        return;
    // Without a key, or when the key is no longer found, the step lands on the first record
    // whatever the direction.
    if (!m_keyValue.isValid() || !list.locate(m_keyValue))
        list.first();
    else if (delta < 0)
        list.prior();
    else
        list.next();
    // An empty list leaves currentIndex negative, and the choice stays unchanged.
    if (list.currentIndex() >= 0)
        setKeyValue(keyAt(list.currentIndex()));
}

void DBLookupComboBox::search(const QString &typed)
{
    DataSet &list = listDataSet();
    for (const QChar c : typed) {
        const qint64 now = m_clock();
        // Each character is timed on its own. For example, "a" at 1000 ms and "b" at 3500 ms are
        // 2500 ms apart, more than 2000, so the search restarts and looks for "b" alone.
        if (now - m_lastTyped > kSearchRestartMs)
            m_searchText.clear();
        m_lastTyped = now;
        // m_lastTyped is still updated, so characters typed past the 32-character limit keep the
        // current search alive without extending it.
        if (m_searchText.size() >= kSearchMaxLength || !list.isActive())
            continue;
        const QString wanted = m_searchText + c;
        list.checkBrowseMode();
        // The search scans every record, so the rest of a long list is read first. An open popup
        // is reloaded so that its row indexes match the data set's again.
        if (!list.allRowsRead()) {
            list.fetchAll();
            if (isListOpen())
                showHeldNames();
        }
        // When no name starts with the extended text, m_searchText stays as it was and the
        // character is dropped.
        for (int i = 0; i < list.recordCount(); ++i) {
            if (!nameAt(i).startsWith(wanted, Qt::CaseInsensitive))
                continue;
            m_searchText = wanted;
            moveList(i);
            // While the list is open, a match only moves the highlight, and choosing waits for the
            // popup.
            if (isListOpen())
                m_popup->setHighlighted(i);
            else
                setKeyValue(keyAt(i));
            break;
        }
    }
}

bool DBLookupComboBox::takeSearchKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape) {
        m_searchText.clear();
        return true;
    }
    const QString text = event->text();
    // Control characters (below 32 and 127) and keys held with Ctrl, Alt or Meta return false, so
    // the caller leaves the event unaccepted.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    search(text);
    return true;
}

// ---- the open list -----------------------------------------------------------------------------

void DBLookupComboBox::showPopup()
{
    runAction([this] { openList(); });
}

// The list opens on the chosen client with the clients around it; the rest of a long list is
// read as the list is scrolled.
void DBLookupComboBox::openList()
{
    if (isListOpen())
        return;
    DataSet &list = listDataSet();
    if (list.isActive()) {
        if (!m_keyValue.isValid() || !list.locate(m_keyValue))
            list.first();
        // Blocks are read before the current record until at least a full list of rows lies above
        // it. For example, with 7 rows and the current index at 2, earlier blocks are read, each
        // raising the index, until it reaches 7 or nothing precedes.
        while (list.hasRowsBefore() && list.currentIndex() < m_dropDownRows)
            list.fetchPriorBlock();
        while (list.hasRowsAfter() && list.recordCount() - list.currentIndex() < m_dropDownRows)
            list.fetchNextBlock();
    }
    m_searchText.clear();

    const int held = list.isActive() ? list.recordCount() : 0;
    // With no rows held, the popup still takes the full row count and shows empty rows.
    const int rows = held == 0 ? m_dropDownRows : std::min(m_dropDownRows, held);
    // A pop-up window inherits nothing from the box: it is given the box's font.
    m_popup->setFont(font());
    m_popup->setNames(namesOf(0, held), rows, list.hasRowsBefore(), list.hasRowsAfter());
    m_popup->setHighlighted(list.isActive() ? list.currentIndex() : -1);
    const QSize size(width(), m_popup->sizeHint().height());
    QPoint topLeft = mapToGlobal(QPoint(0, height()));
    // Below the box, or above it when the screen ends first.
    if (const QScreen *area = screen(); area && topLeft.y() + size.height() > area->availableGeometry().bottom() + 1)
        topLeft = mapToGlobal(QPoint(0, -size.height()));
    m_popup->setGeometry(QRect(topLeft, size));
    m_popup->show();
    m_popup->setFocus(Qt::PopupFocusReason);
    update();
}

QStringList DBLookupComboBox::namesOf(int from, int to) const
{
    QStringList names;
    names.reserve(std::max(0, to - from));
    for (int i = from; i < to; ++i)
        names.append(nameAt(i));
    return names;
}

// The open list shows the rows held anew, the current one highlighted.
void DBLookupComboBox::showHeldNames()
{
    DataSet &list = listDataSet();
    m_popup->setNames(namesOf(0, list.recordCount()), m_popup->visibleRows(), list.hasRowsBefore(),
                      list.hasRowsAfter());
    m_popup->setHighlighted(list.currentIndex());
}

void DBLookupComboBox::readBeforeList()
{
    DataSet &list = listDataSet();
    const int held = list.recordCount();
    list.fetchPriorBlock();
    // The newly read rows sit at the start of the held rows. For example, 50 held before and 80
    // after gives names 0 to 29 to prepend.
    m_popup->prependNames(namesOf(0, list.recordCount() - held), list.hasRowsBefore());
}

void DBLookupComboBox::readAfterList()
{
    DataSet &list = listDataSet();
    const int held = list.recordCount();
    list.fetchNextBlock();
    // Appended rows follow the old ones, so names from the old count up to the new count are the
    // added ones.
    m_popup->appendNames(namesOf(held, list.recordCount()), list.hasRowsAfter());
}

void DBLookupComboBox::hidePopup()
{
    if (isListOpen())
        m_popup->hide();
}

void DBLookupComboBox::listHighlightMoved(int index)
{
    runAction([&] { moveList(index); });
}

void DBLookupComboBox::listChosen(int index)
{
    m_searchText.clear();
    update();
    // The search is cleared before the choice, so the next typed character starts a fresh search.
    runAction([&] { setKeyValue(keyAt(index)); });
}

void DBLookupComboBox::listDismissed()
{
    m_searchText.clear();
    update();
}

// ---- events ------------------------------------------------------------------------------------

void DBLookupComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The label comes from m_text, not from QComboBox's model, and State_On draws the box as open
    // while the popup shows.
    option.currentText = m_text;
    option.currentIcon = QIcon();
    if (isListOpen())
        option.state |= QStyle::State_On;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (event->modifiers() & Qt::AltModifier)
            showPopup();
        else
            runAction([&] { step(event->key() == Qt::Key_Up ? -1 : 1); });
        event->accept();
        return;
    }
    bool taken = true;
    // Acceptance follows takeSearchKey, so unused keys propagate to the parent.
    runAction([&] { taken = takeSearchKey(event); });
    event->setAccepted(taken);
}

void DBLookupComboBox::keyReleaseEvent(QKeyEvent *event)
{
    // This calls QWidget's handler directly, so QComboBox's own key-release handling never runs.
    QWidget::keyReleaseEvent(event);
}

void DBLookupComboBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (isListOpen())
        hidePopup();
    else
        showPopup();
}

// The empty override keeps QComboBox's release handling from acting on a click that
// mousePressEvent has already handled.
void DBLookupComboBox::mouseReleaseEvent(QMouseEvent *)
{
}

void DBLookupComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel does not change the choice.
    event->ignore();
}

void DBLookupComboBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed input-method text searches, and pre-edit text is ignored.
    if (!event->commitString().isEmpty())
        runAction([&] { search(event->commitString()); });
    event->accept();
}
