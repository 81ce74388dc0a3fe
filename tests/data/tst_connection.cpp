// The connection: commits that do not wait for readers, failures that take nothing with them,
// the procedure calls, and the texts of errors at attachment.
#include "data/BookletDatabase.h"
#include "data/DatabaseError.h"
#include "data/ResultCursor.h"
#include "regional/Decimal.h"
#include "support/ErrorText.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Every parameter is set on each use, so a StoredProc reused for a second call carries no value
// left from the first; only the client and the description change between calls.
void setInstallment(StoredProc &call, int client, const QString &description)
{
    call.setParam(QStringLiteral("IDCLIENTE"), client);
    call.setParam(QStringLiteral("VALOR"), QVariant::fromValue(Decimal(4000, 2)));
    call.setParam(QStringLiteral("DATA"), QDate(2017, 10, 20));
    call.setParam(QStringLiteral("NPARCELAS"), 1);
    call.setParam(QStringLiteral("DESCRICAO"), description);
}

} // namespace

class tst_connection : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("connection"));
        QString script;
        // Eighty clients are more than one block of reading, so the clients query of a fresh
        // BookletDatabase keeps rows unread, which callIsDurableWhileAQueryStillHasRowsToRead
        // checks before relying on it.
        for (int id = 1; id <= 80; ++id)
            script += QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (%1, 'CLIENTE %1');\n").arg(id);
        m_db->runScript(script);
    }
    void cleanupTestCase() { m_db.reset(); }

    void preparedStatementsStayBoundedOverASession()
    {
        BookletDatabase data(m_db->settings());
        Connection &connection = data.FDConexao();
        // The server's own number for this attachment, read on the same connection, picks out this
        // connection's statements in the monitoring table below.
        auto self = connection.openCursor(QStringLiteral("select current_connection as N from rdb$database"), {}, {},
                                          {FieldDef::integer(QStringLiteral("N"))});
        const int attachment = self->fetch()->value(0).toInt();
        // The cursor is closed at once, so its statement is not among those counted afterwards.
        self.reset();
        // Every post of another set of changed columns is a statement text of its own.
        DataSet &clients = data.queryClientes();
        const QStringList columns = {"CPF_CNPJ", "ENDERECO", "NUMERO", "CIDADE", "UF", "COMPLEMENTO", "CEP"};
        // Masks 1 to 127 give every nonempty subset of the seven columns: 127 posts, each with a
        // different set of changed columns, all on the same current client.
        for (int mask = 1; mask < (1 << columns.size()); ++mask) {
            clients.edit();
            for (int c = 0; c < columns.size(); ++c)
                if (mask & (1 << c))
                    clients.fieldByName(columns[c]).setValue(QString::number(mask % 100));
            clients.post();
        }
        // The CEP bit is 64, and the last mask holding it is 127, whose value 127 % 100 gives
        // '27'; every post edits the same record, so exactly one row holds it.
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where CEP = '27'")), 1); // the last post with CEP
        const int held = m_db->count(QStringLiteral("MON$STATEMENTS where MON$ATTACHMENT_ID = %1").arg(attachment));
        // With 127 different texts posted, the count of at most 40 passes only if statements are
        // released or reused rather than each one kept open on the attachment.
        QVERIFY2(held <= 40, qPrintable(QString::number(held)));
    }

    void aRefusalShowsAccentedValuesAsTheyAre()
    {
        m_db->runScript(QStringLiteral("CREATE UNIQUE INDEX CLIENTES_NOME_UNICO ON CLIENTES (NOME);\n"
                                       "INSERT INTO CLIENTES (ID, NOME) VALUES (900, 'JOSÉ ÇÃO');"));
        auto data = std::make_unique<BookletDatabase>(m_db->settings());
        DataSet &clients = data->queryClientes();
        clients.insert();
        clients.fieldByName(QStringLiteral("ID")).setValue(901);
        clients.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("JOSÉ ÇÃO"));
        // Client 900 already has this name, so the unique index refuses the insert of 901, and the
        // message quotes the duplicated value.
        const QString message = errorOf([&] { clients.post(); });
        data.reset(); // the index is dropped only once nobody uses the table
        m_db->runScript(QStringLiteral("DELETE FROM CLIENTES WHERE ID = 900;\nDROP INDEX CLIENTES_NOME_UNICO;"));
        QVERIFY2(message.contains(QStringLiteral("(\"NOME\" = 'JOSÉ ÇÃO')")), qPrintable(message));
    }

    void callIsDurableWhileAQueryStillHasRowsToRead()
    {
        BookletDatabase data(m_db->settings());
        // A query with rows still unread keeps a cursor open while the procedure call runs.
        QVERIFY(!data.queryClientes().allRowsRead());
        StoredProc &call = data.fdGeraParcelas();
        setInstallment(call, 1, QStringLiteral("PRIMEIRA"));
        call.execute();
        // The count goes through the test database's own connection, so the row it sees was
        // committed by the call, not merely written.
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS where DESCRICAO = 'PRIMEIRA'")), 1);

        // 61 characters fit the parameter but not the column: the server refuses this call alone.
        setInstallment(call, 1, QString(61, QLatin1Char('X')));
        const QString message = errorOf([&] { call.execute(); });
        QVERIFY2(message.startsWith(QStringLiteral(
                     "[FireDAC][Phys][FB]arithmetic exception, numeric overflow, or string truncation\n"
                     "-string right truncation")),
                 qPrintable(message));
        // The refused call takes nothing with it: the row from the first call stays and no partial
        // row appears, while the open query still has its unread rows.
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS where DESCRICAO = 'PRIMEIRA'")), 1);
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 1);
        QVERIFY(!data.queryClientes().allRowsRead());

        // Leaves PARCELAS empty, which the next test relies on when it counts zero rows there.
        data.fdExclui().setParam(QStringLiteral("X"), 1);
        data.fdExclui().execute();
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 0);
    }

    void textLongerThanItsParameterIsRefusedBeforeSending()
    {
        BookletDatabase data(m_db->settings());
        // Eighty-one characters, one more than the parameter's maximum of 80.
        setInstallment(data.fdGeraParcelas(), 1, QString(81, QLatin1Char('Y')));
        QCOMPARE(errorOf([&] { data.fdGeraParcelas().execute(); }),
                 QStringLiteral("[FireDAC][Phys][FB]-345. Data too large for variable [DESCRICAO]. Max len = [80], "
                                "actual len = [81] Hint: set the TFDParam.Size to a greater value"));
        // No row appears, as the call is stopped before anything reaches the server.
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 0);
    }

    void waitPointerSpansTheWork()
    {
        BookletDatabase data(m_db->settings());
        QSignalSpy started(&data.FDConexao(), &Connection::busyStarted);
        QSignalSpy ended(&data.FDConexao(), &Connection::busyEnded);
        // Moving to the last of eighty clients reads past the first block, so the connection has
        // work to signal.
        data.queryClientes().last();
        QVERIFY(started.count() >= 1);
        // Each busy start has its matching end, so the wait pointer is never left on after the
        // work.
        QCOMPARE(started.count(), ended.count());
    }

    void attachmentFailures_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("expected");
        // The working database is kept for the third row, so only the client library can make that
        // attachment fail.
        const QString ok = m_db->settings().database;
        QTest::newRow("no server on the port")
            << "localhost/3059:/tmp/none.fdb" << "libfbclient.so.2"
            << "[FireDAC][Phys][FB]Unable to complete network request to host \"localhost\".\n"
               "-Failed to establish a connection.";
        QTest::newRow("missing database file")
            << "localhost/3050:/tmp/quelpo-no-such.fdb" << "libfbclient.so.2"
            << "[FireDAC][Phys][FB]I/O error during \"open\" operation for file \"/tmp/quelpo-no-such.fdb\"\n"
               "-Error while trying to open file\n-No such file or directory";
        QTest::newRow("missing client library")
            << ok << "/nonexistent/libfbclient.so.2"
            << "[FireDAC][Phys][FB]-314. Cannot load vendor library [/nonexistent/libfbclient.so.2]. "
               "/nonexistent/libfbclient.so.2: cannot open shared object file: No such file or directory\n"
               "Hint: check it is in the PATH or application EXE directories, and has x64 bitness.";
    }
    void attachmentFailures()
    {
        QFETCH(QString, database);
        QFETCH(QString, library);
        QFETCH(QString, expected);
        ConnectionSettings settings = m_db->settings();
        settings.database = database;
        settings.clientLibrary = library;
        // Constructing the BookletDatabase attaches at once, so the failure is raised from the
        // constructor and errorOf collects its text.
        QCOMPARE(errorOf([&] { BookletDatabase data(settings); }), expected);
    }
};

QTEST_GUILESS_MAIN(tst_connection)
#include "tst_connection.moc"
