/*
 * Reads a query's rows through an open cursor. The constructor matches each declared column to a
 * slot of the output message by name. fetch() fills the message buffer with the next row and
 * converts the matched slots in column order. finish() closes the cursor and commits the
 * transaction; it runs at the end of the rows, on a fetch failure, on a missing column and from
 * the destructor. Once it has run, m_cursor is null and fetch() returns no row.
 */
#include "data/firebird/FbResultSet.h"

#include "data/DatabaseError.h"
#include "data/firebird/FbClient.h"
#include "data/firebird/FbTransaction.h"

#include <firebird/Interface.h>

FbResultSet::FbResultSet(std::shared_ptr<FbClient> client, std::unique_ptr<FbTransaction> transaction,
                         Firebird::IResultSet *cursor, FbMessage message, QList<FieldDef> columns)
    : m_client(std::move(client)), m_transaction(std::move(transaction)), m_cursor(cursor),
      m_message(std::move(message)), m_columns(std::move(columns))
{
    // The query's columns are found by name, so the declared field order holds whatever order
    // the table has.
    for (const FieldDef &column : m_columns) {
        int found = -1;
        // The search does not stop at a match, so when two slots have the same name the last one
        // wins.
        for (unsigned i = 0; i < m_message.count(); ++i)
            if (m_message.name(i).compare(column.name, Qt::CaseInsensitive) == 0)
                found = int(i);
        if (found < 0) {
            // A constructor that throws gets no destructor call, so the cursor and the transaction
            // are ended here.
            finish();
            throw DatabaseError::ownError(DatabaseError::Layer::DApt, 502,
                                          QStringLiteral("Field [%1] not found").arg(column.name));
        }
        m_slots.append(found);
    }
}

FbResultSet::~FbResultSet()
{
    try {
        finish();
    } catch (...) {
        // Closing a cursor on a broken attachment: the server drops it with the attachment.
    }
}

std::optional<QList<QVariant>> FbResultSet::fetch()
{
    if (!m_cursor)
        return std::nullopt;
    FbStatus status(*m_client);
    int result;
    try {
        result = m_cursor->fetchNext(&status, m_message.data());
    } catch (const Firebird::FbException &e) {
        finish();
        m_client->raise(e);
    }
    if (result != Firebird::IStatus::RESULT_OK) {
        finish();
        return std::nullopt;
    }
    QList<QVariant> row;
    row.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        row.append(m_message.value(unsigned(m_slots[i]), m_columns[i]));
    return row;
}

void FbResultSet::finish()
{
    if (m_cursor) {
        Firebird::IResultSet *cursor = m_cursor;
        // Cleared before closing, so that a later finish() does not close the cursor twice.
        m_cursor = nullptr;
        FbStatus status(*m_client);
        try {
            cursor->close(&status);
        } catch (const Firebird::FbException &) {
            cursor->release();
        }
    }
    if (m_transaction) {
        // Moved out first, so that m_transaction is already empty while the commit runs.
        auto transaction = std::move(m_transaction);
        transaction->commit();
    }
}
