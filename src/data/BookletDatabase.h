#pragma once

#include "data/Connection.h"
#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/StoredProc.h"

#include <QObject>

// The program's data objects, owned by the main window: the connection, the client records and
// one client's installment rows with their data sources, and the two procedure calls.
// Constructing it attaches and opens both data sets; it raises DatabaseError when it cannot.
class BookletDatabase : public QObject
{
    Q_OBJECT

public:
    explicit BookletDatabase(const ConnectionSettings &settings, QObject *parent = nullptr);
    ~BookletDatabase() override;

    Connection &FDConexao() { return m_connection; }
    DataSet &queryClientes() { return m_clientes; }
    DataSet &queryParcelas() { return m_parcelas; }
    DataSource &DSClientes() { return m_dsClientes; }
    DataSource &DSParcelas() { return m_dsParcelas; }
    StoredProc &fdGeraParcelas() { return m_geraParcelas; }
    StoredProc &fdExclui() { return m_exclui; }

private:
    Connection m_connection;
    DataSet m_clientes;
    DataSet m_parcelas;
    DataSource m_dsClientes;
    DataSource m_dsParcelas;
    StoredProc m_geraParcelas;
    StoredProc m_exclui;
};
