#pragma once

#include "dbcontrols/DBGridHeader.h"

#include <QList>
#include <QPainter>
#include <QTableView>
#include <optional>

class DataSet;
class DataSource;
class DBGridEditor;
class DBGridModel;
class QLineEdit;

// A data grid: the rows of a data set with one column per field, titled with the field's name,
// an indicator column that marks the current row, and in-place editing with the keys of a table.
//
// The grid's current row is always the data set's current record, and every change goes through
// the data set: leaving a cell writes its text into the field, moving to another row saves the
// row left (or drops it when it is a new row nobody typed into), and so does nothing else. A text
// that cannot be read is refused with the conversion error while its cell stays open with the
// text as typed; a row the database refuses stays in editing. A failure stops the key or click
// that caused it and is shown in the error box.
//
// Keys: typing or F2 edits the current cell (typing into an empty list starts a new row); Enter
// closes or opens the editor; Insert inserts a new row before the current one; Down on the last
// row appends one; Ctrl+Delete asks "Delete record?" and deletes the row; Esc drops the cell's
// change, and pressed again the row's; Tab and Shift+Tab move between cells and on to the next or
// previous row; Ctrl+Home and Ctrl+End go to the first and last row. A cell takes only the
// characters its field accepts; a refused one is dropped with a beep.
//
// Every data cell is drawn in the ordinary way and then offered to drawColumnCell(), where the
// owner may draw over it; defaultDrawColumnCell() draws a cell again on another background.
class DBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DBGrid(DataSource &source, QWidget *parent = nullptr);
    ~DBGrid() override;

    DataSource &dataSource() const { return m_source; }
    DataSet &dataSet() const;

    // The current cell: the row of the data set's current record (0 for the blank row of an
    // empty list, -1 when the data set is closed) and the index of the current column's field.
    int currentRow() const;
    int currentColumn() const { return m_column; }
    void setCurrentColumn(int column);

    // The cell editor is open on the current cell.
    bool isEditorVisible() const;
    QLineEdit *cellEditor() const;

    // A data cell's rectangle in the viewport, inside the grid lines.
    QRect cellRect(int row, int column) const;

    // Draws a data cell again: `background` fills it and the cell's text is written over it with
    // the font, colour and alignment of its ordinary drawing.
    void defaultDrawColumnCell(QPainter *painter, const QRect &rect, int row, int column,
                               const QColor &background) const;

Q_SIGNALS:
    // After each data cell has been drawn in the ordinary way (its background in the grid's colour,
    // or the highlight colours for the current cell while the grid has the focus, and its text).
    void drawColumnCell(QPainter *painter, const QRect &rect, int row, int column, bool isCurrentCell);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void horizontalScrollbarValueChanged(int value) override;
    void changeEvent(QEvent *event) override;

private:
    bool handleKey(QKeyEvent *event, bool fromEditor);
    bool typeCharacter(const QString &text);

    void startEditing(const std::optional<QString> &typed);
    void leaveCell();
    void closeEditor();
    void placeEditor();

    bool nextRow();
    bool priorRow();
    void moveBy(int rows);
    void nextCell();
    void previousCell();
    void goToCell(int row, int column);
    void insertRow();
    void deleteRow();
    void escape();
    void focusMissingRequiredField();

    void paintCell(QPainter *painter, const QRect &rect, const QModelIndex &index);
    void drawCellText(QPainter *painter, const QRect &rect, int row, int column, bool highlighted) const;
    bool isHighlighted(int row, int column) const;
    DBGridHeader::Mark markOf(int row) const;

    void applyLayout();
    void applyColumnWidths();
    void ensureCurrentVisible();
    int pageRows() const;
    bool containsWidget(const QWidget *widget) const;

    void dataSetStateChanged();
    void dataSetMoved();
    void rowsAboutToBeReset();
    void rowsWereReset();
    void focusWasChanged(QWidget *old, QWidget *now);
    void focusHasLeft();

    DataSource &m_source;
    DBGridModel *m_model;
    DBGridEditor *m_editor = nullptr;
    int m_column = 0;
    // The column the editor is open on, and whether its text was changed since it opened.
    int m_editColumn = 0;
    bool m_cellModified = false;
    int m_rowHeight = 0;
    int m_scrollBeforeReset = 0;
    QList<int> m_columnWidths;
};
