#pragma once

#include "data/FieldDef.h"
#include "data/firebird/FbMessage.h"

#include <QList>
#include <QVariant>
#include <memory>
#include <optional>

namespace Firebird {
class IResultSet;
}
class FbClient;
class FbTransaction;

// The open cursor of a query, reading one row at a time. It owns its read transaction and
// commits it after the last row, so that reading never holds anything open longer than needed.
class FbResultSet
{
public:
    FbResultSet(std::shared_ptr<FbClient> client, std::unique_ptr<FbTransaction> transaction,
                Firebird::IResultSet *cursor, FbMessage message, QList<FieldDef> columns);
    ~FbResultSet();
    FbResultSet(const FbResultSet &) = delete;
    FbResultSet &operator=(const FbResultSet &) = delete;

    std::optional<QList<QVariant>> fetch();

private:
    void finish();

    std::shared_ptr<FbClient> m_client;
    std::unique_ptr<FbTransaction> m_transaction;
    Firebird::IResultSet *m_cursor;
    FbMessage m_message;
    QList<FieldDef> m_columns;
    QList<int> m_slots; // message slot of each column
};
