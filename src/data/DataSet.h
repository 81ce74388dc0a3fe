#pragma once

#include "data/DatabaseError.h"
#include "data/Field.h"
#include "data/SortWindow.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class ResultCursor;

// A query's rows as the controls see them: a current row, browse/edit/insert states with an
// edit buffer, and writes sent to the database the moment a change is posted or a row deleted.
// Rows are read from the server in blocks of 50, the first block on open and more as the
// current row moves past what has been read.
//
// A data set given a sort window can also hold a stretch of its list that does not start at the
// beginning: looking a row up by key beyond the rows read reads the list from that row on, and
// the rows before it are read backwards, a block at a time, as the current row moves back past
// them (or all at once where the whole list is needed). Showing one row of a long list then
// costs the same as showing one of a short list.
class DataSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Row = QList<QVariant>;

    static constexpr int kFetchBlock = 50;

    // `updateTable` names the table that posts and deletes write to; `keyField` names the
    // field that finds a row (empty: every field, with IS NULL for nulls).
    DataSet(Connection &connection, QString selectSql, QList<FieldDef> fields, QString updateTable,
            QString keyField, QObject *parent = nullptr);
    ~DataSet() override;

    // --- parameters of the query (":NAME" in the text, typed by their FieldDef)
    void addParam(const FieldDef &def);
    // The query selects every row of the update table in the order of `sortField` and then of
    // the key field: its rows are then read by statements of the window, a block at a time and
    // from any row on, and back from it (see locate()).
    void setSortWindow(const QString &sortField);
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    // --- opening and closing
    void open();
    // Drops the rows held and any pending change, unsaved.
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // --- fields of the current record
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) { return *m_fields[size_t(index)]; }
    const Field &field(int index) const { return *m_fields[size_t(index)]; }
    // Raises an error when no field has that name.
    Field &fieldByName(const QString &name);
    Field *findField(const QString &name);

    // --- position. Every move first saves a pending change (or drops an untouched new row),
    // so that moving never loses typed work.
    void first();
    void prior();
    void next();
    void last();
    // Makes the 1-based row `recNo` current among the rows held, reading more when needed.
    void moveTo(int recNo);
    // Makes the row whose key field holds `key` current and returns true; returns false, moving
    // nothing, when no row has it. A row beyond those read is found without reading the rows
    // between, where the data set has a sort window.
    bool locate(const QVariant &key);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // 1-based position of the current row among the rows held; 0 when empty; -1 while a new row
    // is being inserted.
    int recNo() const;
    // Rows read so far (a new row being inserted counts too).
    int recordCount() const { return int(m_rows.size()); }
    // 0-based index of the current row in the rows held, -1 when none.
    int currentIndex() const { return m_current; }
    // Every row of the query has been read: false after a read that failed half-way.
    bool allRowsRead() const { return !m_cursor && !m_readError && !m_unreadBefore; }
    // Rows follow the last row held, or precede the first, that have not been read yet.
    bool hasRowsAfter() const { return m_cursor != nullptr; }
    bool hasRowsBefore() const { return m_unreadBefore && !m_readError; }
    // A read failed before the end: the rows held are only part of the list, and every later
    // move or read raises that failure again until the data set is opened again.
    bool readFailed() const { return m_readError.has_value(); }
    // Reads the next block of rows, or the block before the first row held, without changing
    // the current row (whose index grows by the rows put before it).
    void fetchNextBlock() { fetchMore(int(m_rows.size())); }
    void fetchPriorBlock();
    // Reads every row not read yet, before and after those held, without changing the current row.
    void fetchAll();
    // The stored value of a row held, for controls that show several rows at once; the current
    // row shows its edit buffer.
    QVariant valueAt(int index, int field) const;

    // --- changing
    void insert(); // a new empty row before the current one
    void append(); // a new empty row after the last one
    void edit();
    // Writes the edit buffer: an INSERT naming only the fields given a value, or an UPDATE of
    // only the changed fields matched by the row's values before the edit. It must affect
    // exactly one row. After a failure the data set stays in its editing state.
    void post();
    void cancel();
    // Deletes the current row from the database (a new row being inserted is only dropped).
    void remove();
    // Re-reads the rows from the database and comes back to the same key where it can.
    void refresh();
    // Saves a changed record, or returns an unchanged one to browsing (drops an untouched new row).
    void checkBrowseMode();
    bool isModified() const { return m_modified; }

    Connection &connection() const { return m_connection; }

Q_SIGNALS:
    void stateChanged();
    void currentRowChanged();
    // The value of a field of the current record changed (-1: the whole record).
    void fieldChanged(int index);
    // Rows were added, removed or replaced: views must re-read everything.
    void rowsReset();
    // Rows were appended by a fetch, at [first, last].
    void rowsFetched(int first, int last);

private:
    friend class Field;
    QVariant bufferValue(int index) const;
    void setBufferValue(int index, const QVariant &value);

    void fetchMore(int atLeastIndex);
    void readToEnd();
    std::optional<Row> readRow(ResultCursor &cursor);
    void readAllBefore();
    void prependRows(QList<Row> rows);
    bool isHeldAlready(const Row &row) const;
    int findKey(const QVariant &key);
    int openWindowAt(const QVariant &key);
    void openWindowAtEnd();
    QList<FieldDef> columnDefs() const;
    int fieldIndex(const QString &name) const;
    void checkReadable() const;
    void setCurrent(int index);
    void runOpen();
    std::unique_ptr<ResultCursor> openSelect();
    QString rowMatch(const Row &row, const QList<int> &alsoMatched, QList<QVariant> &params,
                     QList<FieldDef> &types) const;
    void writeExactlyOne(const QString &command, const QString &verb, const QString &sql,
                         const QList<QVariant> &params, const QList<FieldDef> &types);
    void setState(State state);

    Connection &m_connection;
    QString m_selectSql;
    QString m_updateTable;
    QString m_keyField;
    std::vector<std::unique_ptr<Field>> m_fields;
    QList<FieldDef> m_paramDefs;
    QList<QVariant> m_paramValues;

    State m_state = State::Inactive;
    QList<Row> m_rows;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    Row m_buffer;            // the record being edited or inserted
    QList<bool> m_assigned;  // fields given a value in the buffer
    bool m_modified = false;
    // Declared before the cursor, which reads through it, so that it outlives the cursor.
    std::optional<SortWindow> m_window;
    std::unique_ptr<ResultCursor> m_cursor;
    std::optional<DatabaseError> m_readError;
    // Rows precede the first row held that have not been read; m_head is where the first row
    // read from the server stands (a new row inserted before it is not).
    bool m_unreadBefore = false;
    SortPosition m_head;
    // Keys of the rows posted since the list was read.
    QList<QVariant> m_writtenKeys;
};
