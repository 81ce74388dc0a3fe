/*
 * Holds the rows of one query in memory, reading them from the connection in blocks as navigation
 * needs them, and edits one current row through a buffer that post turns into a generated INSERT
 * or UPDATE on the update table, as remove does with DELETE. Reads go through openSelect, or
 * through a WindowCursor once a sort window is set; then the held rows may start in the middle of
 * the list and earlier rows are read backwards in blocks on demand. A failed read is stored and
 * raised again by later reads until the set is reopened or closed. Moves first post or cancel a
 * pending edit.
 */
#include "data/DataSet.h"

#include "data/Connection.h"
#include "data/CursorChain.h"
#include "data/DatabaseError.h"
#include "data/FieldValue.h"
#include "data/ResultCursor.h"
#include "data/WindowCursor.h"

#include <QScopeGuard>

namespace {

// Rewrites ":NAME" parameters as '?' and lists the names in the order they appear.
QString positionalSql(const QString &sql, QStringList &names)
{
    QString out;
    out.reserve(sql.size());
    QChar quote;
    // Text inside single or double quotes is copied unchanged. For example "where
    // IDCLIENTE=:idCliente" becomes "where IDCLIENTE=?" with names ["IDCLIENTE"], while "::" and
    // ":1" are left as they are.
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out.append(c);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.append(c);
        } else if (c == QLatin1Char(':') && i + 1 < sql.size()
                   && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            qsizetype end = i + 1;
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_')))
                ++end;
            names.append(sql.mid(i + 1, end - i - 1).toUpper());
            out.append(QLatin1Char('?'));
            // The loop's increment then resumes right after the name.
            i = end - 1;
        } else {
            out.append(c);
        }
    }
    return out;
}

const QString kNoKeyReason = QStringLiteral(
    "update table does not have PK or row identifier, record has been changed/deleted by another user");

} // namespace

DataSet::DataSet(Connection &connection, QString selectSql, QList<FieldDef> fields, QString updateTable,
                 QString keyField, QObject *parent)
    : QObject(parent), m_connection(connection), m_selectSql(std::move(selectSql)),
      m_updateTable(std::move(updateTable)), m_keyField(std::move(keyField))
{
    // Each Field knows its index, which is its position in every row.
    for (int i = 0; i < fields.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, i, fields[i]));
}

DataSet::~DataSet() = default;

void DataSet::addParam(const FieldDef &def)
{
    m_paramDefs.append(def);
    m_paramValues.append(QVariant());
}

void DataSet::setParam(const QString &name, const QVariant &value)
{
    for (int i = 0; i < m_paramDefs.size(); ++i) {
        if (m_paramDefs[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            // The value is converted to the parameter's kind on assignment; an unknown name raises
            // rather than being ignored.
            m_paramValues[i] = toFieldKind(m_paramDefs[i], value);
            return;
        }
    }
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void DataSet::setSortWindow(const QString &sortField)
{
    // From here on runOpen reads through a WindowCursor on the update table, the sort field and
    // the key field.
    m_window.emplace(m_updateTable, columnDefs(), sortField, m_keyField);
}

QVariant DataSet::param(const QString &name) const
{
    for (int i = 0; i < m_paramDefs.size(); ++i)
        if (m_paramDefs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return m_paramValues[i];
    return QVariant();
}

Field &DataSet::fieldByName(const QString &name)
{
    if (Field *field = findField(name))
        return *field;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

Field *DataSet::findField(const QString &name)
{
    for (auto &field : m_fields)
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

// ---- opening -----------------------------------------------------------------------------------

void DataSet::open()
{
    if (isActive())
        return;
    runOpen();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    setState(State::Browse);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged();
}

// Runs the query and reads its first block. The rows held are replaced only once the new
// cursor is open, so a failure leaves what was there.
void DataSet::runOpen()
{
    std::unique_ptr<ResultCursor> cursor;
    if (m_window)
        cursor = std::make_unique<WindowCursor>(m_connection, *m_window, std::nullopt, kFetchBlock);
    else
        cursor = openSelect();
    // Held state is touched only from here on: a read failure in the first block below leaves the
    // rows cleared and the error kept.
    m_cursor = std::move(cursor);
    m_readError.reset();
    m_unreadBefore = false;
    m_writtenKeys.clear();
    m_rows.clear();
    m_current = -1;
    fetchMore(0);
}

std::unique_ptr<ResultCursor> DataSet::openSelect()
{
    QStringList names;
    const QString sql = positionalSql(m_selectSql, names);
    QList<FieldDef> types;
    QList<QVariant> values;
    for (const QString &name : names) {
        int index = -1;
        // Each occurrence of a name binds one value, so a name used twice in the query is passed
        // twice.
        for (int i = 0; i < m_paramDefs.size(); ++i)
            if (m_paramDefs[i].name.compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0)
            throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
        types.append(m_paramDefs[index]);
        values.append(m_paramValues[index]);
    }
    return m_connection.openCursor(sql, types, values, columnDefs());
}

void DataSet::close()
{
    if (!isActive())
        return;
    // A pending edit is dropped without a write.
    m_buffer.clear();
    m_modified = false;
    m_cursor.reset();
    m_readError.reset();
    m_unreadBefore = false;
    m_writtenKeys.clear();
    m_rows.clear();
    m_current = -1;
    m_bof = m_eof = true;
    setState(State::Inactive);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged();
}

// A list that could not be read to its end must not pass for the whole list: a grid, a count
// or a booklet built from it would be short without a word.
void DataSet::checkReadable() const
{
    if (m_readError)
        throw *m_readError;
}

void DataSet::fetchMore(int atLeastIndex)
{
    checkReadable();
    const int before = int(m_rows.size());
    // Rows that did arrive before a failure are announced all the same.
    const auto announce = qScopeGuard([&] {
        if (m_rows.size() > before)
            Q_EMIT rowsFetched(before, int(m_rows.size()) - 1);
    });
    // Whole blocks are read until index atLeastIndex is held or the rows run out; moveTo(250) asks
    // for index 249 and stops once at least 250 rows are held.
    while (m_cursor && m_rows.size() <= atLeastIndex) {
        for (int i = 0; i < kFetchBlock; ++i) {
            const std::optional<Row> row = readRow(*m_cursor);
            if (!row) {
                m_cursor.reset();
                break;
            }
            // A skipped copy still counts toward the block.
            if (isHeldAlready(*row))
                continue;
            // A new row being inserted at the end stays last.
            if (m_state == State::Insert && m_current == m_rows.size() - 1)
                m_rows.insert(m_rows.size() - 1, *row);
            else
                m_rows.append(*row);
        }
    }
}

// A failed read is kept, so that the rows held never pass for the whole list afterwards.
std::optional<DataSet::Row> DataSet::readRow(ResultCursor &cursor)
{
    try {
        // A DatabaseError is raised again as it is; any other exception becomes one carrying its
        // what() text, so callers see one error type.
        return cursor.fetch();
    } catch (const DatabaseError &error) {
        m_cursor.reset();
        m_readError = error;
        throw;
    } catch (const std::exception &error) {
        m_cursor.reset();
        m_readError = DatabaseError(QString::fromLocal8Bit(error.what()));
        throw *m_readError;
    }
}

void DataSet::readToEnd()
{
    checkReadable();
    // Each pass reads at least one block, until the cursor is spent.
    while (m_cursor)
        fetchMore(int(m_rows.size()));
}

void DataSet::fetchAll()
{
    // Earlier rows come first, so the list ends up whole and in sort order.
    readAllBefore();
    readToEnd();
}

QList<FieldDef> DataSet::columnDefs() const
{
    QList<FieldDef> columns;
    for (const auto &field : m_fields)
        columns.append(field->def());
    return columns;
}

int DataSet::fieldIndex(const QString &name) const
{
    for (const auto &field : m_fields)
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field->index();
    return -1;
}

// A row written here since the list was read stays where it was written, and the server may
// hand it out again where it now sorts: that copy is left out.
bool DataSet::isHeldAlready(const Row &row) const
{
    // Only keys posted since the last read can be duplicates, and post records keys only when a
    // key field is set.
    if (m_writtenKeys.isEmpty())
        return false;
    const int keyIndex = fieldIndex(m_keyField);
    const QVariant key = row.value(keyIndex);
    // For example client 7 renamed to a later-sorting name, while rows up to it are held, comes
    // back where it now sorts; it is already held, so that copy is dropped.
    if (!m_writtenKeys.contains(key))
        return false;
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const Row &held) { return held.value(keyIndex) == key; });
}

// Rows read before the first row held keep the current row where it is.
void DataSet::prependRows(QList<Row> rows)
{
    if (rows.isEmpty())
        return;
    // The sort position of the first row read, taken before filtering, is where the next backward
    // read starts.
    m_head = m_window->positionOf(rows.first());
    rows.removeIf([this](const Row &row) { return isHeldAlready(row); });
    m_rows = rows + m_rows;
    // The shift keeps the same record current: index 3 becomes 53 after 50 rows are added.
    if (m_current >= 0)
        m_current += int(rows.size());
    Q_EMIT rowsReset();
}

void DataSet::fetchPriorBlock()
{
    checkReadable();
    if (!m_unreadBefore)
        return;
    // Queries come nearest row first; prepending each row leaves the block in list order.
    CursorChain nearestFirst(m_connection, m_window->rowsBefore(m_head, Qt::DescendingOrder, kFetchBlock),
                             m_window->columns());
    QList<Row> block;
    while (block.size() < kFetchBlock) {
        std::optional<Row> row = readRow(nearestFirst);
        if (!row)
            break;
        block.prepend(std::move(*row));
    }
    // A short block means the start of the list has been reached.
    if (block.size() < kFetchBlock)
        m_unreadBefore = false;
    prependRows(block);
}

void DataSet::readAllBefore()
{
    checkReadable();
    if (!m_unreadBefore)
        return;
    // Rows come in list order here, so they are appended as read.
    CursorChain before(m_connection, m_window->rowsBefore(m_head, Qt::AscendingOrder, 0), m_window->columns());
    QList<Row> rows;
    while (std::optional<Row> row = readRow(before))
        rows.append(std::move(*row));
    m_unreadBefore = false;
    prependRows(rows);
}

// The index of the row holding `key`, reading as far as needed; -1 when no row holds it.
int DataSet::findKey(const QVariant &key)
{
    const int keyIndex = fieldIndex(m_keyField);
    const auto heldFrom = [&](int from) {
        for (int i = from; i < m_rows.size(); ++i)
            if (m_rows[i].value(keyIndex) == key)
                return i;
        return -1;
    };
    int index = heldFrom(0);
    // Only when the held rows lack the key and the list is not fully read does any reading happen.
    if (index >= 0 || allRowsRead())
        return index;
    // With a sort window the list is reopened at the key instead of reading every row up to it.
    if (m_window)
        return openWindowAt(key);
    while (index < 0 && m_cursor) {
        const int from = int(m_rows.size());
        fetchMore(from);
        // Only the newly read rows are scanned on each pass.
        index = heldFrom(from);
    }
    return index;
}

// Replaces the rows held by the list read from the row holding `key` on, and returns that
// row's index; -1, with the rows held left alone, when no row holds the key.
int DataSet::openWindowAt(const QVariant &key)
{
    CursorChain lookUp(m_connection, {m_window->rowWithKey(key)}, m_window->columns());
    const std::optional<Row> row = lookUp.fetch();
    // A key with no row returns here, before the held rows are touched.
    if (!row)
        return -1;
    const SortPosition at = m_window->positionOf(*row);
    m_cursor = std::make_unique<WindowCursor>(m_connection, *m_window, at, kFetchBlock);
    m_rows.clear();
    m_writtenKeys.clear();
    m_current = -1;
    // Rows before the key's row are not held yet; prior and first reach them.
    m_unreadBefore = true;
    m_head = at;
    // rowsReset is emitted even when the first block's read throws, since the held rows are
    // already cleared.
    const auto announce = qScopeGuard([this] { Q_EMIT rowsReset(); });
    fetchMore(0);
    // Someone may have removed or renamed the row in between.
    const int keyIndex = fieldIndex(m_keyField);
    if (m_rows.isEmpty() || m_rows.first().value(keyIndex) != key) {
        // The current row becomes the first row of the new window.
        m_current = m_rows.isEmpty() ? -1 : 0;
        m_bof = m_eof = m_rows.isEmpty();
        Q_EMIT currentRowChanged();
        return -1;
    }
    return 0;
}

void DataSet::openWindowAtEnd()
{
    // The last rows arrive last row first; prepending turns them into list order.
    CursorChain lastFirst(m_connection, {m_window->lastRows(kFetchBlock)}, m_window->columns());
    QList<Row> block;
    while (std::optional<Row> row = lastFirst.fetch())
        block.prepend(std::move(*row));
    // Nothing follows the last block, so no forward cursor is kept.
    m_cursor.reset();
    m_rows.clear();
    m_writtenKeys.clear();
    m_current = -1;
    m_unreadBefore = true;
    prependRows(block);
    // Fewer rows than a block means the whole list is held.
    if (block.size() < kFetchBlock)
        m_unreadBefore = false;
}

// ---- position ----------------------------------------------------------------------------------

void DataSet::setCurrent(int index)
{
    m_current = index;
    Q_EMIT currentRowChanged();
}

void DataSet::first()
{
    checkReadable();
    checkBrowseMode();
    // Held from the middle of a long list: the list is read again from its start, which costs a
    // block, rather than back to the start, which costs every row before.
    if (m_unreadBefore) {
        runOpen();
        Q_EMIT rowsReset();
    }
    m_bof = true;
    m_eof = m_rows.isEmpty();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
}

void DataSet::last()
{
    checkReadable();
    checkBrowseMode();
    // Held from the start of a long list: its last block is read backwards from its end, which
    // costs a block, rather than every row on the way.
    if (m_window && m_cursor)
        openWindowAtEnd();
    // Without a window every remaining row is read.
    readToEnd();
    m_eof = true;
    m_bof = m_rows.isEmpty();
    setCurrent(int(m_rows.size()) - 1);
}

void DataSet::next()
{
    checkReadable();
    checkBrowseMode();
    // More is read only at the last held row.
    if (m_current + 1 >= m_rows.size())
        fetchMore(m_current + 1);
    if (m_current + 1 < m_rows.size()) {
        m_bof = m_eof = false;
        setCurrent(m_current + 1);
    } else {
        m_bof = m_rows.isEmpty();
        m_eof = true;
        // The signal is sent although the row stays, so listeners see the new m_eof.
        Q_EMIT currentRowChanged();
    }
}

void DataSet::prior()
{
    checkReadable();
    checkBrowseMode();
    // At the first held row the block before is read; prependRows shifts m_current, so the move
    // below still goes one row back.
    if (m_current == 0)
        fetchPriorBlock();
    if (m_current > 0) {
        m_bof = m_eof = false;
        setCurrent(m_current - 1);
    } else {
        m_bof = true;
        m_eof = m_rows.isEmpty();
        Q_EMIT currentRowChanged();
    }
}

void DataSet::moveTo(int recNo)
{
    checkReadable();
    checkBrowseMode();
    // Record numbers count from 1: with 10 rows in all, moveTo(15) lands on index 9, and on an
    // empty list nothing moves and nothing is signalled.
    if (recNo < 1)
        recNo = 1;
    fetchMore(recNo - 1);
    const int index = std::min(recNo, int(m_rows.size())) - 1;
    if (index < 0)
        return;
    m_bof = m_eof = false;
    setCurrent(index);
}

bool DataSet::locate(const QVariant &key)
{
    checkReadable();
    checkBrowseMode();
    const int index = findKey(key);
    if (index < 0)
        return false;
    m_bof = m_eof = false;
    setCurrent(index);
    return true;
}

int DataSet::recNo() const
{
    // -1 while inserting, 0 with no current row, else the 1-based index.
    if (m_state == State::Insert)
        return -1;
    return m_current < 0 ? 0 : m_current + 1;
}

QVariant DataSet::valueAt(int index, int field) const
{
    // The row being edited reads from the buffer, so unposted values show.
    if (index == m_current && isEditing())
        return m_buffer.value(field);
    return m_rows.value(index).value(field);
}

// ---- the current record ------------------------------------------------------------------------

QVariant DataSet::bufferValue(int index) const
{
    if (isEditing())
        return m_buffer.value(index);
    if (m_current < 0)
        return QVariant();
    return m_rows[m_current].value(index);
}

void DataSet::setBufferValue(int index, const QVariant &value)
{
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // m_assigned marks which fields an insert writes; m_modified makes a later move post instead
    // of cancel.
    m_buffer[index] = toFieldKind(field(index).def(), value);
    m_assigned[index] = true;
    m_modified = true;
    Q_EMIT fieldChanged(index);
}

void DataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

// ---- changing ----------------------------------------------------------------------------------

void DataSet::insert()
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    checkReadable();
    checkBrowseMode();
    // The new row goes before the current one, or first in an empty list.
    const int index = m_current < 0 ? 0 : m_current;
    m_buffer = Row(fieldCount());
    m_assigned = QList<bool>(fieldCount(), false);
    m_modified = false;
    m_rows.insert(index, m_buffer);
    m_current = index;
    setState(State::Insert);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged();
}

void DataSet::append()
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    checkReadable();
    checkBrowseMode();
    // Reading to the end first puts the new row after every row of the list, so later reads cannot
    // land behind it.
    readToEnd();
    m_buffer = Row(fieldCount());
    m_assigned = QList<bool>(fieldCount(), false);
    m_modified = false;
    m_rows.append(m_buffer);
    m_current = int(m_rows.size()) - 1;
    m_bof = false;
    m_eof = true;
    setState(State::Insert);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged();
}

void DataSet::edit()
{
    if (isEditing())
        return;
    if (!isActive())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    checkReadable();
    // Editing an empty list means writing its first record.
    if (m_rows.isEmpty()) {
        insert();
        return;
    }
    // The buffer starts as a copy of the current row; post compares the two to find the changed
    // columns.
    m_buffer = m_rows[m_current];
    m_assigned = QList<bool>(fieldCount(), false);
    m_modified = false;
    setState(State::Edit);
}

void DataSet::post()
{
    if (!isEditing())
        return;
    // Required fields are checked before any SQL, so a refusal writes nothing and leaves the edit
    // open.
    for (const auto &f : m_fields)
        if (f->def().required && !m_buffer.value(f->index()).isValid())
            throw DatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->name()));

    QList<QVariant> params;
    QList<FieldDef> types;
    if (m_state == State::Insert) {
        QStringList columns, marks;
        for (const auto &f : m_fields) {
            // Unassigned and null fields are left out, so the table's defaults apply to them; with
            // none left the statement is INSERT ... DEFAULT VALUES.
            if (!m_assigned[f->index()] || !m_buffer[f->index()].isValid())
                continue;
            columns.append(f->def().sqlName());
            marks.append(QStringLiteral("?"));
            params.append(m_buffer[f->index()]);
            types.append(f->def());
        }
        const QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_updateTable)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_updateTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        writeExactlyOne(QStringLiteral("Insert"), QStringLiteral("inserted"), sql, params, types);
    } else {
        const Row &original = m_rows[m_current];
        QStringList assignments;
        QList<int> changed;
        for (const auto &f : m_fields) {
            const int i = f->index();
            // A field counts as unchanged only when value and validity both agree.
            if (m_buffer[i] == original[i] && m_buffer[i].isValid() == original[i].isValid())
                continue;
            assignments.append(f->def().sqlName() + QStringLiteral(" = ?"));
            params.append(m_buffer[i]);
            types.append(f->def());
            changed.append(i);
        }
        if (!assignments.isEmpty()) {
            // The changed columns must still hold what was read: a row that someone else changed
            // since is not overwritten, and the post is refused with nothing written.
            const QString where = rowMatch(original, changed, params, types);
            // Renaming client 7 from Ana to Bia gives, in outline, UPDATE CLIENTES SET NOME = ?
            // WHERE ID = ? AND NOME = ? with parameters Bia, 7, Ana; with no changed column no
            // statement runs.
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(m_updateTable, assignments.join(QStringLiteral(", ")), where);
            writeExactlyOne(QStringLiteral("Update"), QStringLiteral("updated"), sql, params, types);
        }
    }
    // Reached only after a successful write: a refused one raises above and leaves the state,
    // buffer and held row as they were.
    m_rows[m_current] = m_buffer;
    if (!m_keyField.isEmpty())
        m_writtenKeys.append(m_buffer.value(fieldIndex(m_keyField)));
    m_buffer.clear();
    m_modified = false;
    setState(State::Browse);
    Q_EMIT fieldChanged(-1);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (m_state == State::Insert) {
        // The insert's placeholder row is removed; the current index stays, or moves to the new
        // last row.
        m_rows.removeAt(m_current);
        if (m_current >= m_rows.size())
            m_current = int(m_rows.size()) - 1;
        if (m_rows.isEmpty())
            m_bof = m_eof = true;
    }
    const bool wasInsert = m_state == State::Insert;
    m_buffer.clear();
    m_modified = false;
    setState(State::Browse);
    if (wasInsert)
        Q_EMIT rowsReset();
    Q_EMIT currentRowChanged();
    Q_EMIT fieldChanged(-1);
}

void DataSet::remove()
{
    if (m_state == State::Insert) {
        // Removing an unposted new row just discards it.
        cancel();
        return;
    }
    if (!isActive() || m_rows.isEmpty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkReadable();
    QList<QVariant> params;
    QList<FieldDef> types;
    // The key alone when there is one, every field otherwise, as for installments.
    const QString where = rowMatch(m_rows[m_current], {}, params, types);
    writeExactlyOne(QStringLiteral("Delete"), QStringLiteral("deleted"),
                    QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_updateTable, where), params, types);
    // The row is gone: from here on the data set is browsing a consistent list, also when
    // reading the row that takes the deleted one's place fails.
    m_buffer.clear();
    m_modified = false;
    m_rows.removeAt(m_current);
    int wanted = m_current;
    const auto settle = [this, &wanted] {
        // The row after the deleted one takes its index; past the end, the last row does.
        m_current = std::min(wanted, int(m_rows.size()) - 1);
        m_bof = m_eof = m_rows.isEmpty();
    };
    settle();
    setState(State::Browse);
    // The guard settles and signals even when the reads below throw.
    const auto announce = qScopeGuard([&] {
        settle();
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged();
    });
    // The deleted row was the last held, so the next one is read from the cursor.
    if (wanted >= m_rows.size())
        fetchMore(wanted);
    // The last row held of a list held from its middle: the row before it takes its place.
    if (m_rows.isEmpty() && hasRowsBefore()) {
        fetchPriorBlock();
        wanted = int(m_rows.size()) - 1;
    }
}

void DataSet::refresh()
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    checkBrowseMode();
    const Field *key = m_keyField.isEmpty() ? nullptr : findField(m_keyField);
    // The current row's key is kept to find the same record after the re-read.
    const QVariant keyValue = key && m_current >= 0 ? m_rows[m_current].value(key->index()) : QVariant();
    const int oldIndex = m_current;
    runOpen();
    int index = m_rows.isEmpty() ? -1 : 0;
    if (key && keyValue.isValid()) {
        index = findKey(keyValue);
        if (index < 0)
            index = m_rows.isEmpty() ? -1 : 0;
    } else if (!key && oldIndex >= 0) {
        // Without a key field the old position is kept by index, read up to and clamped to the new
        // list.
        fetchMore(oldIndex);
        index = std::min(oldIndex, int(m_rows.size()) - 1);
    }
    m_current = index;
    m_bof = m_eof = m_rows.isEmpty();
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged();
}

void DataSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

// The WHERE clause that finds `row`: its key and the fields `alsoMatched`, or every field; IS
// NULL for nulls.
QString DataSet::rowMatch(const Row &row, const QList<int> &alsoMatched, QList<QVariant> &params,
                          QList<FieldDef> &types) const
{
    QStringList terms;
    for (const auto &f : m_fields) {
        // With no key field this condition is false for every field, so all fields are matched.
        if (!m_keyField.isEmpty() && f->name().compare(m_keyField, Qt::CaseInsensitive) != 0
            && !alsoMatched.contains(f->index()))
            continue;
        const QVariant &value = row[f->index()];
        if (!value.isValid()) {
            // = NULL never matches in SQL, so a null needs IS NULL and takes no parameter.
            terms.append(f->def().sqlName() + QStringLiteral(" IS NULL"));
        } else {
            terms.append(f->def().sqlName() + QStringLiteral(" = ?"));
            params.append(value);
            types.append(f->def());
        }
    }
    return terms.join(QStringLiteral(" AND "));
}

// Runs a generated write that must touch exactly one row; any other count is undone and refused.
void DataSet::writeExactlyOne(const QString &command, const QString &verb, const QString &sql,
                              const QList<QVariant> &params, const QList<FieldDef> &types)
{
    m_connection.execute(sql, types, params, [&](qint64 affected) {
        // Raised inside the check, before the commit, so the connection rolls the write back; an
        // update finding the row changed by someone else affects 0 rows and gives "Update command
        // updated [0] instead of [1] record".
        if (affected != 1)
            throw DatabaseError::ownError(
                DatabaseError::Layer::DApt, 400,
                QStringLiteral("%1 command %2 [%3] instead of [1] record. Possible reasons: %4")
                    .arg(command, verb).arg(affected).arg(kNoKeyReason));
    });
}
