// The booklet over the program's own data sets on a real server: what it reads, where it leaves
// the installment rows and the client record, and what it says when a data set cannot be opened.
#include "PageCommands.h"

#include "booklet/report/BookletReport.h"
#include "booklet/report/ReportError.h"
#include "data/BookletDatabase.h"
#include "support/ErrorText.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Brazilian Portuguese formats the amounts as R$1.234,50 and the dates as 05/03/2025 in the checks
// below.
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

// SQL that inserts `count` rows for one client: row i is due i − 1 months after 5 March 2025 and
// is described "CURSO - Parc.: i de count". `value` goes in unquoted, so "-12" stores minus
// twelve. With count 6, row 5 is due 2025-07-05.
QString installmentRows(int client, int count, const QString &value = QStringLiteral("1234.50"))
{
    QString script;
    for (int i = 1; i <= count; ++i)
        script += QStringLiteral("INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) "
                                 "VALUES (%1, %2, DATEADD(%3 MONTH TO DATE '2025-03-05'), %4, 'CURSO - Parc.: %4 de %5');\n")
                      .arg(client).arg(value).arg(i - 1).arg(i).arg(count);
    return script;
}

} // namespace

class TestBookletData : public QObject
{
    Q_OBJECT

private:
    // Declared database first; init and cleanupTestCase reset them in reverse order, the report
    // before the data module whose sets it was given.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<BookletDatabase> m_data;
    std::unique_ptr<BookletReport> m_report;

    DataSet &clientes() { return m_data->queryClientes(); }
    DataSet &parcelas() { return m_data->queryParcelas(); }

    // Lists a client's installment rows, as the search does.
    void listInstallmentsOf(int client)
    {
        // Closing before setting the parameter and reopening runs the query again for the new
        // client; listing client 99 this way gives no rows.
        parcelas().close();
        parcelas().setParam(QStringLiteral("IDCLIENTE"), client);
        parcelas().open();
    }
    void moveClientRecordTo(const QString &name)
    {
        // Scans from the first client record; an absent name leaves the set at eof and fails the
        // check.
        clientes().first();
        while (!clientes().eof() && clientes().fieldByName(QStringLiteral("NOME")).value().toString() != name)
            clientes().next();
        QVERIFY(!clientes().eof());
    }
    QList<Page> pages()
    {
        // Each call starts a new run and drains it until nextPage returns no page.
        BookletRun run = m_report->start();
        QList<Page> result;
        while (std::optional<Page> page = run.nextPage())
            result.append(*page);
        return result;
    }

private Q_SLOTS:
    // One database for the whole test case; init rewrites its rows before every test.
    void initTestCase() { m_db = std::make_unique<TestDatabase>(QStringLiteral("booklet")); }
    void init()
    {
        // Every test starts with three clients, one without a tax number, and six installment rows
        // of client 1.
        m_db->runScript(
            QStringLiteral("DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
                           "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ) VALUES (1, 'ANA PAULA', '123.456.789-09');\n"
                           "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ) VALUES (2, 'CONSTRUTORA XYZ LTDA', '12.345.678/0001-95');\n"
                           "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ) VALUES (3, 'SEM DOCUMENTO', NULL);\n")
            + installmentRows(1, 6));
        // A fresh data module and report for each test, so no set is left closed, moved or
        // disconnected by an earlier test; the report goes first because it was built on that
        // module's sets.
        m_report.reset();
        m_data.reset();
        m_data = std::make_unique<BookletDatabase>(m_db->settings());
        m_report = std::make_unique<BookletReport>(m_data->DSParcelas(), m_data->DSClientes());
        m_report->setLocale(kBrazil);
        m_report->setPrinterResolution(600);
        m_report->setScreenResolution(96);
    }
    void cleanupTestCase()
    {
        m_report.reset();
        m_data.reset();
        m_db.reset();
    }

    void walkMovesTheInstallmentRowsAndLeavesTheClientRecord()
    {
        listInstallmentsOf(1);
        // The client tab has moved the shared record to another client since the search.
        moveClientRecordTo(QStringLiteral("CONSTRUTORA XYZ LTDA"));
        const int clientRow = clientes().recNo();
        QSignalSpy clientMoves(&clientes(), &DataSet::currentRowChanged);
        QSignalSpy installmentMoves(&parcelas(), &DataSet::currentRowChanged);

        // Six rows give five coupons on page 1 and one on page 2, counted by their logos.
        const QList<Page> booklet = pages();
        QCOMPARE(booklet.size(), 2);
        QCOMPARE(commandsOf<PictureCommand>(booklet[0]).size(), 5);
        QCOMPARE(commandsOf<PictureCommand>(booklet[1]).size(), 1);

        // The installment fields come from the listed rows, the client fields from the record.
        const QStringList lines = booklet[0].textLines();
        QVERIFY(lines.contains(QStringLiteral("R$1.234,50")));
        QVERIFY(lines.contains(QStringLiteral("05/03/2025")));
        // 05/07/2025 is the fifth row's due date, four months after the first.
        QVERIFY(lines.contains(QStringLiteral("05/07/2025")));
        QVERIFY(lines.contains(QStringLiteral("CURSO - Parc.: 5 de 6")));
        // The client texts come from CONSTRUTORA XYZ LTDA although the listed rows belong to
        // client 1.
        QVERIFY(lines.contains(QStringLiteral("CONSTRUTORA XYZ LTDA")));
        QVERIFY(!lines.contains(QStringLiteral("ANA PAULA")));
        // The sixth coupon's bar code carries that record's company number.
        QCOMPARE(commandsOf<BarCodeCommand>(booklet[1]).front().text, QStringLiteral("12.345.678/0001-95"));

        // The walk leaves the installment rows at their end; the grid follows it.
        QVERIFY(parcelas().eof());
        // After six rows recNo is 6 with eof set; the spy needs at least six row changes, one for
        // each row reached.
        QCOMPARE(parcelas().recNo(), 6);
        QVERIFY(installmentMoves.count() >= 6);
        QCOMPARE(clientes().recNo(), clientRow);
        QCOMPARE(clientMoves.count(), 0);
        QVERIFY(parcelas().isActive() && clientes().isActive());
    }

    void walkReadsPastTheFirstBlockOfRows()
    {
        m_db->runScript(installmentRows(3, 123, QStringLiteral("-12")));
        listInstallmentsOf(3);
        QVERIFY(parcelas().recordCount() < 123); // rows arrive in blocks as the walk goes on
        const QList<Page> booklet = pages();
        // 123 rows at five per page: 24 full pages and a 25th with 123 − 120 = 3 coupons.
        QCOMPARE(booklet.size(), 25);
        QCOMPARE(commandsOf<PictureCommand>(booklet.back()).size(), 3);
        QVERIFY(booklet.back().textLines().contains(QStringLiteral("CURSO - Parc.: 123 de 123")));
        QVERIFY(booklet.front().textLines().contains(QStringLiteral("-R$12,00")));
        // The walk fetched every remaining block and stopped on row 123.
        QCOMPARE(parcelas().recNo(), 123);
    }

    void printingAgainStartsFromTheFirstRow()
    {
        // A row with no due date, a zero value and trailing spaces in its description, for client
        // 2.
        m_db->runScript(QStringLiteral("INSERT INTO PARCELAS (IDCLIENTE, VALOR, NPARCELAS, DESCRICAO) "
                                       "VALUES (2, 0, 1, 'ÚNICA   ');"));
        listInstallmentsOf(2);
        const QList<Page> first = pages();
        // One row: the walk leaves it current but stands past it.
        QCOMPARE(parcelas().recNo(), 1);
        QVERIFY(parcelas().eof());
        const QList<Page> second = pages();
        QCOMPARE(second.size(), 1);
        // The second run starts again from the first row although the first left the set at eof,
        // so its page equals the first run's.
        QVERIFY(second == first);
        // Stored values as read: a null date, a zero value, trailing spaces kept.
        const QStringList lines = first.front().textLines();
        QVERIFY(lines.contains(QStringLiteral("R$0,00")));
        QVERIFY(lines.contains(QStringLiteral("ÚNICA   ")));
        QVERIFY(lines.contains(QStringLiteral("Vencimento:")));
        QCOMPARE(std::get<TextCommand>(first.front().commands[3]).text, QString()); // ppDBText1
    }

    void emptyListGivesOneBlankPage()
    {
        // Client 99 has no rows: one page with no commands.
        listInstallmentsOf(99);
        const QList<Page> booklet = pages();
        QCOMPARE(booklet.size(), 1);
        QVERIFY(booklet.front().commands.isEmpty());
    }

    void closedDataSetsAreOpened()
    {
        // The parameter is set for client 1 and both sets are closed; start() opens them, and the
        // six rows give two pages.
        parcelas().setParam(QStringLiteral("IDCLIENTE"), 1);
        parcelas().close();
        clientes().close();
        QCOMPARE(pages().size(), 2);
        QVERIFY(parcelas().isActive());
        QVERIFY(clientes().isActive());
    }

    void clientWithoutTaxNumberGetsNoBarCode()
    {
        listInstallmentsOf(1);
        // A null CPF_CNPJ draws no bar code; the rest of the coupon still prints.
        moveClientRecordTo(QStringLiteral("SEM DOCUMENTO"));
        const Page page = pages().front();
        QVERIFY(commandsOf<BarCodeCommand>(page).isEmpty());
        QVERIFY(page.textLines().contains(QStringLiteral("SEM DOCUMENTO")));
        QVERIFY(page.textLines().contains(QStringLiteral("CURSO - Parc.: 1 de 6")));
    }

    void dataSetThatCannotBeOpenedStopsTheBooklet_data()
    {
        QTest::addColumn<bool>("installmentsClosed");
        QTest::addColumn<QString>("pipeline");
        // With only the client set closed, the open installment set passes and the client pipeline
        // is the one named.
        QTest::newRow("installment rows") << true << "DBPipelineParcelas";
        QTest::newRow("client records") << false << "DBPipelineClientes";
    }

    void dataSetThatCannotBeOpenedStopsTheBooklet()
    {
        QFETCH(bool, installmentsClosed);
        QFETCH(QString, pipeline);

        if (installmentsClosed)
            parcelas().close();
        clientes().close();
        // With the connection closed, reopening a closed set fails; the expected message is a
        // fixed header, the pipeline's name with its text, then the driver's own text, parts
        // separated by blank lines.
        m_data->FDConexao().close();
        QCOMPARE(errorOf<ReportError>([&] { m_report->start(); }),
                 QStringLiteral("Não foi possível gerar o relatório.\n\n%1: Não foi possível abrir a fonte de dados.\n\n"
                                "[FireDAC][Comp][Clnt]-507. Connection is not active")
                     .arg(pipeline));
    }
};

QTEST_MAIN(TestBookletData)
#include "tst_bookletdata.moc"
