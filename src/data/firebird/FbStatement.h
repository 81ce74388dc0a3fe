#pragma once

#include "data/FieldDef.h"

#include <QList>
#include <QVariant>
#include <memory>

namespace Firebird {
class IStatement;
}
class FbClient;
class FbResultSet;
class FbTransaction;

// A statement prepared once and run in whatever transaction is given, with '?' parameters.
class FbStatement
{
public:
    FbStatement(std::shared_ptr<FbClient> client, Firebird::IStatement *statement);
    ~FbStatement();
    FbStatement(const FbStatement &) = delete;
    FbStatement &operator=(const FbStatement &) = delete;

    // Runs the statement; returns the rows it inserted, updated or deleted.
    qint64 execute(FbTransaction &transaction, const QList<FieldDef> &paramTypes,
                   const QList<QVariant> &params);
    // Opens a cursor that takes over `transaction` and ends it after the last row.
    std::unique_ptr<FbResultSet> openCursor(std::unique_ptr<FbTransaction> transaction,
                                            const QList<FieldDef> &paramTypes,
                                            const QList<QVariant> &params,
                                            const QList<FieldDef> &columns);

private:
    std::shared_ptr<FbClient> m_client;
    Firebird::IStatement *m_statement;
};
