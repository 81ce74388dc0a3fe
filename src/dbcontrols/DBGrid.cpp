#include "dbcontrols/DBGrid.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "dbcontrols/CellText.h"
#include "dbcontrols/DBGridCellDelegate.h"
#include "dbcontrols/DBGridEditor.h"
#include "dbcontrols/PasteGuard.h"
#include "dbcontrols/DBGridModel.h"
#include "shell/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <exception>

namespace {

// Gives the focus back to a cell editor when what it was doing leaves by a failure, so that the
// user can put the text right where it was typed.
class FocusOnFailure
{
public:
    explicit FocusOnFailure(QWidget *widget) : m_widget(widget), m_failures(std::uncaught_exceptions()) {}
    ~FocusOnFailure()
    {
        if (std::uncaught_exceptions() > m_failures)
            m_widget->setFocus();
    }
    FocusOnFailure(const FocusOnFailure &) = delete;
    FocusOnFailure &operator=(const FocusOnFailure &) = delete;

private:
    QWidget *m_widget;
    int m_failures;
};

constexpr int kGridLine = 1;

} // namespace

DBGrid::DBGrid(DataSource &source, QWidget *parent)
    : QTableView(parent), m_source(source), m_model(new DBGridModel(source.dataSet(), this))
{
    // The editor first: laying out the view places it.
    m_editor = new DBGridEditor(
        [this](QKeyEvent *event) {
            // A key of the grid's that failed was still the grid's: the editor does not get it too.
            bool handled = true;
            runAction([&] { handled = handleKey(event, true); });
            return handled;
        },
        viewport());
    m_editor->hide();
    connect(m_editor, &QLineEdit::textEdited, this, [this] { m_cellModified = true; });
    new PasteGuard(*m_editor, [this]() -> const FieldDef * {
        const DataSet &data = dataSet();
        return m_editColumn >= 0 && m_editColumn < data.fieldCount() ? &data.field(m_editColumn).def() : nullptr;
    });

    setHorizontalHeader(new DBGridHeader(Qt::Horizontal, {}, this));
    setVerticalHeader(new DBGridHeader(Qt::Vertical, [this](int row) { return markOf(row); }, this));
    setModel(m_model);
    setItemDelegate(new DBGridCellDelegate(
        [this](QPainter *painter, const QRect &rect, const QModelIndex &index) { paintCell(painter, rect, index); },
        this));

    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setAutoScroll(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setFixedWidth(11);

    DataSet &data = dataSet();
    connect(&data, &DataSet::stateChanged, this, &DBGrid::dataSetStateChanged);
    connect(&data, &DataSet::currentRowChanged, this, &DBGrid::dataSetMoved);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &DBGrid::rowsAboutToBeReset);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::rowsWereReset);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column >= 0 && column < m_columnWidths.size())
            m_columnWidths[column] = size;
        placeEditor();
    });
    connect(qApp, &QApplication::focusChanged, this, &DBGrid::focusWasChanged);

    m_model->setLocale(locale());
    applyLayout();
}

DBGrid::~DBGrid()
{
    // Destroying a widget that holds the focus (the cell editor) moves the focus, and Qt reports
    // that from ~QWidget, when this is no longer a DBGrid: stop listening first.
    disconnect(qApp, &QApplication::focusChanged, this, &DBGrid::focusWasChanged);
}

DataSet &DBGrid::dataSet() const
{
    return m_source.dataSet();
}

int DBGrid::currentRow() const
{
    if (!dataSet().isActive())
        return -1;
    return std::max(0, dataSet().currentIndex());
}

void DBGrid::setCurrentColumn(int column)
{
    if (column < 0 || column >= dataSet().fieldCount() || column == m_column)
        return;
    leaveCell();
    m_column = column;
    ensureCurrentVisible();
    viewport()->update();
}

bool DBGrid::isEditorVisible() const
{
    return m_editor->isVisible();
}

QLineEdit *DBGrid::cellEditor() const
{
    return m_editor;
}

QRect DBGrid::cellRect(int row, int column) const
{
    return visualRect(m_model->index(row, column));
}

// ---- layout ------------------------------------------------------------------------------------

void DBGrid::applyLayout()
{
    const QFontMetrics metrics(font());
    m_rowHeight = metrics.height() + 3 + kGridLine;
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    horizontalHeader()->setFixedHeight(m_rowHeight);

    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    m_columnWidths.clear();
    for (int i = 0; i < dataSet().fieldCount(); ++i) {
        const FieldDef &def = dataSet().field(i).def();
        m_columnWidths.append(dbcontrols::columnPixelWidth(def, digit, metrics.horizontalAdvance(def.name))
                              + kGridLine);
    }
    applyColumnWidths();
}

void DBGrid::applyColumnWidths()
{
    const QList<int> widths = m_columnWidths;
    for (int i = 0; i < widths.size(); ++i)
        horizontalHeader()->resizeSection(i, widths[i]);
}

void DBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeEditor();
}

void DBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

void DBGrid::horizontalScrollbarValueChanged(int)
{
    // An item view reads more rows when either scroll bar reaches its end; sideways to the last
    // column is not towards more rows.
}

void DBGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyLayout();
    else if (event->type() == QEvent::LocaleChange)
        m_model->setLocale(locale());
}

int DBGrid::pageRows() const
{
    return std::max(1, viewport()->height() / std::max(1, m_rowHeight));
}

void DBGrid::ensureCurrentVisible()
{
    const int row = currentRow();
    if (row < 0 || row >= m_model->rowCount() || m_column >= m_model->columnCount())
        return;
    // Rows just read are laid out only later; the scroll bars must reach them now.
    executeDelayedItemsLayout();
    scrollTo(m_model->index(row, m_column));
}

bool DBGrid::containsWidget(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

// ---- drawing -----------------------------------------------------------------------------------

bool DBGrid::isHighlighted(int row, int column) const
{
    return row == currentRow() && column == m_column && (hasFocus() || m_editor->hasFocus());
}

void DBGrid::paintCell(QPainter *painter, const QRect &rect, const QModelIndex &index)
{
    const int row = index.row();
    const int column = index.column();
    const bool highlighted = isHighlighted(row, column);
    painter->fillRect(rect, palette().color(highlighted ? QPalette::Highlight : QPalette::Base));
    drawCellText(painter, rect, row, column, highlighted);
    Q_EMIT drawColumnCell(painter, rect, row, column, row == currentRow() && column == m_column);
}

void DBGrid::defaultDrawColumnCell(QPainter *painter, const QRect &rect, int row, int column,
                                   const QColor &background) const
{
    painter->save();
    painter->fillRect(rect, background);
    drawCellText(painter, rect, row, column, isHighlighted(row, column));
    painter->restore();
}

void DBGrid::drawCellText(QPainter *painter, const QRect &rect, int row, int column, bool highlighted) const
{
    if (column < 0 || column >= dataSet().fieldCount())
        return;
    painter->save();
    painter->setClipRect(rect);
    painter->setFont(font());
    painter->setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    const Qt::Alignment alignment = dbcontrols::fieldAlignment(dataSet().field(column).def()) | Qt::AlignVCenter;
    painter->drawText(rect.adjusted(2, 0, -2, 0), int(alignment), m_model->displayText(row, column));
    painter->restore();
}

DBGridHeader::Mark DBGrid::markOf(int row) const
{
    if (row != currentRow())
        return DBGridHeader::Mark::None;
    switch (dataSet().state()) {
    case DataSet::State::Browse:
        return DBGridHeader::Mark::Browse;
    case DataSet::State::Edit:
        return DBGridHeader::Mark::Edit;
    case DataSet::State::Insert:
        return DBGridHeader::Mark::Insert;
    case DataSet::State::Inactive:
        break;
    }
    return DBGridHeader::Mark::None;
}

// ---- following the data set --------------------------------------------------------------------

void DBGrid::dataSetStateChanged()
{
    // The row was saved, dropped or closed by someone: the open cell has nothing left to edit.
    if (!dataSet().isEditing())
        closeEditor();
    verticalHeader()->viewport()->update();
    viewport()->update();
}

void DBGrid::dataSetMoved()
{
    ensureCurrentVisible();
    placeEditor();
    verticalHeader()->viewport()->update();
    viewport()->update();
}

void DBGrid::rowsAboutToBeReset()
{
    // Fewer rows would clamp a position past their end to the new end, and reaching the end reads
    // every row left on the server: a list opened again would be read whole. The position is put
    // back afterwards where it still fits.
    m_scrollBeforeReset = verticalScrollBar()->value();
    verticalScrollBar()->setValue(0);
}

void DBGrid::rowsWereReset()
{
    // A reset puts the titles back to their first widths; the user's are kept.
    applyColumnWidths();
    executeDelayedItemsLayout();
    if (m_scrollBeforeReset <= verticalScrollBar()->maximum())
        verticalScrollBar()->setValue(m_scrollBeforeReset);
    ensureCurrentVisible();
    placeEditor();
}

void DBGrid::currentChanged(const QModelIndex &, const QModelIndex &)
{
    // The view's own current index plays no part: the current cell is the data set's current
    // row and this grid's column.
}

// ---- editing -----------------------------------------------------------------------------------

void DBGrid::startEditing(const std::optional<QString> &typed)
{
    DataSet &data = dataSet();
    if (!data.isActive() || m_column < 0 || m_column >= data.fieldCount())
        return;
    data.edit(); // on an empty list this starts a new row
    ensureCurrentVisible();
    const FieldDef &def = data.field(m_column).def();
    m_editColumn = m_column;
    m_editor->setAlignment(dbcontrols::fieldAlignment(def) | Qt::AlignVCenter);
    m_editor->setMaxLength(def.kind == FieldKind::String && def.size > 0 ? def.size : 32767);
    m_editor->setCharacterFilter([this, def](QChar c) { return dbcontrols::acceptsCharacter(def, c, locale()); });
    m_editor->setText(typed ? *typed : dbcontrols::editText(def, data.field(m_column).value(), locale()));
    m_cellModified = typed.has_value();
    m_editor->setGeometry(cellRect(currentRow(), m_editColumn));
    m_editor->show();
    m_editor->setFocus();
    m_editor->end(false);
}

void DBGrid::leaveCell()
{
    if (!isEditorVisible())
        return;
    if (m_cellModified) {
        const FocusOnFailure keepTyping(m_editor);
        Field &field = dataSet().field(m_editColumn);
        field.setValue(dbcontrols::readCellText(field.def(), m_editor->text(), locale()));
        m_cellModified = false;
    }
    closeEditor();
}

void DBGrid::closeEditor()
{
    if (!isEditorVisible())
        return;
    // Hiding a focused child would hand the focus on to the next widget, as Tab does.
    if (m_editor->hasFocus())
        setFocus();
    m_editor->hide();
    m_cellModified = false;
    viewport()->update();
}

void DBGrid::placeEditor()
{
    if (!isEditorVisible())
        return;
    m_editor->setGeometry(cellRect(currentRow(), m_editColumn));
}

void DBGrid::focusMissingRequiredField()
{
    // Saving will be refused for a required field left empty: the user is taken to it.
    DataSet &data = dataSet();
    if (!data.isEditing() || !data.isModified())
        return;
    for (int i = 0; i < data.fieldCount(); ++i) {
        if (data.field(i).def().required && data.field(i).isNull()) {
            m_column = i;
            ensureCurrentVisible();
            viewport()->update();
            return;
        }
    }
}

// ---- moving ------------------------------------------------------------------------------------

bool DBGrid::nextRow()
{
    DataSet &data = dataSet();
    if (!data.isActive())
        return false;
    leaveCell();
    if (data.state() == DataSet::State::Insert && !data.isModified()) {
        // An untouched new row at the end stays; one in the middle gives way to the row below.
        if (data.currentIndex() >= data.recordCount() - 1)
            return false;
        data.cancel();
        return true;
    }
    focusMissingRequiredField();
    data.next();
    if (data.eof())
        data.append();
    return true;
}

bool DBGrid::priorRow()
{
    DataSet &data = dataSet();
    if (!data.isActive())
        return false;
    leaveCell();
    if (data.state() == DataSet::State::Insert && !data.isModified()) {
        // Dropping the untouched new row, then on to the row that was above it.
        const int index = data.currentIndex();
        data.cancel();
        if (index > 0)
            data.moveTo(index);
        return index > 0;
    }
    focusMissingRequiredField();
    const int before = data.currentIndex();
    data.prior();
    return data.currentIndex() != before;
}

void DBGrid::moveBy(int rows)
{
    DataSet &data = dataSet();
    if (!data.isActive())
        return;
    leaveCell();
    focusMissingRequiredField();
    data.checkBrowseMode();
    data.moveTo(std::max(1, data.currentIndex() + 1 + rows));
}

void DBGrid::nextCell()
{
    if (m_column < dataSet().fieldCount() - 1) {
        setCurrentColumn(m_column + 1);
        return;
    }
    if (nextRow())
        setCurrentColumn(0);
}

void DBGrid::previousCell()
{
    if (m_column > 0) {
        setCurrentColumn(m_column - 1);
        return;
    }
    if (priorRow())
        setCurrentColumn(dataSet().fieldCount() - 1);
}

void DBGrid::goToCell(int row, int column)
{
    DataSet &data = dataSet();
    if (row != currentRow()) {
        leaveCell();
        focusMissingRequiredField();
        // Rows below an untouched new row move up one when it is dropped on the way.
        int target = row;
        if (data.state() == DataSet::State::Insert && !data.isModified() && row > data.currentIndex())
            --target;
        data.moveTo(target + 1);
    }
    setCurrentColumn(column);
}

void DBGrid::insertRow()
{
    // A closed list shows no rows to insert among, as it takes no typing or F2.
    if (!dataSet().isActive())
        return;
    leaveCell();
    focusMissingRequiredField();
    dataSet().insert();
}

void DBGrid::deleteRow()
{
    DataSet &data = dataSet();
    if (!data.isActive() || data.isEmpty())
        return;
    if (!confirm(QStringLiteral("Delete record?")))
        return;
    closeEditor();
    data.remove();
}

void DBGrid::escape()
{
    if (isEditorVisible() && m_cellModified) {
        closeEditor(); // the cell shows its field's value again
        return;
    }
    closeEditor();
    dataSet().cancel();
}

// ---- keys and mouse ----------------------------------------------------------------------------

bool DBGrid::handleKey(QKeyEvent *event, bool fromEditor)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool plain = modifiers == Qt::NoModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        if (!plain)
            return false;
        priorRow();
        return true;
    case Qt::Key_Down:
        if (!plain)
            return false;
        nextRow();
        return true;
    case Qt::Key_PageUp:
        if (!plain)
            return false;
        moveBy(-pageRows());
        return true;
    case Qt::Key_PageDown:
        if (!plain)
            return false;
        moveBy(pageRows());
        return true;
    case Qt::Key_Tab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (modifiers & Qt::ShiftModifier)
            previousCell();
        else
            nextCell();
        return true;
    case Qt::Key_Backtab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        previousCell();
        return true;
    case Qt::Key_Escape:
        escape();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isEditorVisible())
            leaveCell();
        else if (dataSet().isActive())
            startEditing(std::nullopt);
        return true;
    case Qt::Key_Insert:
        if (!plain)
            return false;
        insertRow();
        return true;
    case Qt::Key_Delete:
        if (!ctrl)
            return false;
        deleteRow();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ctrl) {
            leaveCell();
            focusMissingRequiredField();
            if (event->key() == Qt::Key_Home)
                dataSet().first();
            else
                dataSet().last();
            return true;
        }
        if (fromEditor || !plain)
            return false;
        setCurrentColumn(event->key() == Qt::Key_Home ? 0 : dataSet().fieldCount() - 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (fromEditor || !plain)
            return false;
        setCurrentColumn(m_column + (event->key() == Qt::Key_Left ? -1 : 1));
        return true;
    case Qt::Key_F2:
        if (!plain)
            return false;
        if (!fromEditor && dataSet().isActive())
            startEditing(std::nullopt);
        return true;
    default:
        break;
    }
    return !fromEditor && typeCharacter(event->text());
}

bool DBGrid::typeCharacter(const QString &text)
{
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127 || !dataSet().isActive()
        || m_column < 0 || m_column >= dataSet().fieldCount())
        return false;
    const FieldDef &def = dataSet().field(m_column).def();
    for (const QChar c : text) {
        if (!dbcontrols::acceptsCharacter(def, c, locale())) {
            QApplication::beep();
            return true;
        }
    }
    startEditing(text);
    return true;
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    bool handled = true;
    runAction([&] { handled = handleKey(event, false); });
    event->setAccepted(handled);
}

void DBGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        runAction([&] { goToCell(index.row(), index.column()); });
}

void DBGrid::mouseMoveEvent(QMouseEvent *)
{
    // No drag selection: the grid has one current cell and nothing else selected.
}

void DBGrid::mouseReleaseEvent(QMouseEvent *)
{
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *)
{
}

// ---- leaving the grid --------------------------------------------------------------------------

void DBGrid::focusWasChanged(QWidget *old, QWidget *now)
{
    // Only a move to another control of the same window leaves the grid; a dialog over it, or
    // another window taking the focus, does not.
    if (!containsWidget(old) || !now || containsWidget(now) || now->window() != window())
        return;
    // Once the focus change is complete, so that a failure can take the focus back.
    QMetaObject::invokeMethod(this, &DBGrid::focusHasLeft, Qt::QueuedConnection);
}

void DBGrid::focusHasLeft()
{
    if (containsWidget(QApplication::focusWidget()))
        return;
    runAction([this] {
        DataSet &data = dataSet();
        if (data.state() == DataSet::State::Insert && !data.isModified() && !m_cellModified) {
            closeEditor();
            data.cancel();
            return;
        }
        leaveCell();
    });
}
