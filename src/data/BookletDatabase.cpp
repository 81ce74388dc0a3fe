/*
 * Defines the column layouts of the client and installment tables and builds the program's data
 * objects on one connection, then attaches and opens both data sets. The clients set is keyed by
 * ID and read in name order through a sort window. The installments set reads one client's rows
 * through its IDCLIENTE parameter and has no key field, so its updates and deletes match rows on
 * every column.
 */
#include "data/BookletDatabase.h"

namespace {

// Column order here is the order of the values in each held row and of the WHERE terms DataSet
// generates.
QList<FieldDef> clientFields()
{
    return {
        FieldDef::integer(QStringLiteral("ID"), true),
        FieldDef::string(QStringLiteral("NOME"), 60),
        FieldDef::string(QStringLiteral("CPF_CNPJ"), 20),
        FieldDef::string(QStringLiteral("ENDERECO"), 50),
        FieldDef::string(QStringLiteral("NUMERO"), 5),
        FieldDef::string(QStringLiteral("CIDADE"), 30),
        FieldDef::string(QStringLiteral("UF"), 2),
        FieldDef::string(QStringLiteral("COMPLEMENTO"), 20),
        FieldDef::string(QStringLiteral("CEP"), 10),
    };
}

QList<FieldDef> installmentFields()
{
    return {
        FieldDef::integer(QStringLiteral("IDCLIENTE"), true),
        FieldDef::decimal(QStringLiteral("VALOR"), 18, 2),
        FieldDef::date(QStringLiteral("DATA"), true),
        FieldDef::integer(QStringLiteral("NPARCELAS")),
        FieldDef::string(QStringLiteral("DESCRICAO"), 60),
        FieldDef::date(QStringLiteral("DATA_PAGTO")),
        FieldDef::decimal(QStringLiteral("VALOR_PAGTO"), 18, 2),
    };
}

} // namespace

// Members are built in declaration order, connection first, so each data set and procedure is
// given an already constructed connection.
BookletDatabase::BookletDatabase(const ConnectionSettings &settings, QObject *parent)
    : QObject(parent),
      m_connection(settings),
      m_clientes(m_connection, QStringLiteral("select * from clientes\norder by nome, id"), clientFields(),
                 QStringLiteral("CLIENTES"), QStringLiteral("ID")),
      m_parcelas(m_connection, QStringLiteral("select * from parcelas\nwhere IDCLIENTE=:IDCLIENTE"),
                 installmentFields(), QStringLiteral("PARCELAS"), QString()),
      m_dsClientes(m_clientes),
      m_dsParcelas(m_parcelas),
      m_geraParcelas(m_connection, QStringLiteral("PARCELAS_I"),
                     {FieldDef::integer(QStringLiteral("IDCLIENTE")),
                      FieldDef::decimal(QStringLiteral("VALOR"), 15, 2),
                      FieldDef::date(QStringLiteral("DATA")),
                      FieldDef::integer(QStringLiteral("NPARCELAS")),
                      FieldDef::string(QStringLiteral("DESCRICAO"), 80)}),
      m_exclui(m_connection, QStringLiteral("APAGA_QUELPO"), {FieldDef::integer(QStringLiteral("X"))})
{
    m_connection.setObjectName(QStringLiteral("FDConexao"));
    m_clientes.setObjectName(QStringLiteral("queryClientes"));
    m_parcelas.setObjectName(QStringLiteral("queryParcelas"));
    m_dsClientes.setObjectName(QStringLiteral("DSClientes"));
    m_dsParcelas.setObjectName(QStringLiteral("DSParcelas"));
    m_geraParcelas.setObjectName(QStringLiteral("fdGeraParcelas"));
    m_exclui.setObjectName(QStringLiteral("fdExclui"));
    // The parameter must exist before open: a query whose :IDCLIENTE has no matching parameter
    // raises DatabaseError when read.
    m_parcelas.addParam(FieldDef::integer(QStringLiteral("IDCLIENTE")));
    // Clients with the same name keep one order, so that the list can be read from any client.
    m_clientes.setSortWindow(QStringLiteral("NOME"));

    // The connection opens first, since a data set read on a closed connection raises the 507
    // error.
    m_connection.open();
    m_clientes.open();
    m_parcelas.open();
}

BookletDatabase::~BookletDatabase()
{
    // Pending edits are dropped, unsaved, and every read ends before the attachment does.
    m_parcelas.close();
    m_clientes.close();
    m_connection.close();
}
