// Generation, search, removal and printing from the generation tab against a real server, with
// the real dialogs answered as a user would: what is stored, what the user is told, what the
// list shows and when the booklet can be printed.
#include "GenerationTabFixture.h"

#include "data/DataSet.h"
#include "dbcontrols/DBLookupComboBox.h"
#include "installments/UpperCaseEdit.h"
#include "regional/Decimal.h"
#include "shell/Dialogs.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The exact texts of the two success messages, compared with what the dialog showed.
const QString kGenerated = QStringLiteral("Parcelas geradas e gravadas com sucesso !!!");
const QString kRemoved = QStringLiteral("Parcelas excluídas com sucesso !!!");

// Column types used to read each selected value; their order must match the select in storedRows
// and the indexes in rowText.
QList<FieldDef> storedColumns()
{
    return {FieldDef::integer(QStringLiteral("IDCLIENTE")), FieldDef::decimal(QStringLiteral("VALOR"), 18, 2),
            FieldDef::date(QStringLiteral("DATA")), FieldDef::integer(QStringLiteral("NPARCELAS")),
            FieldDef::string(QStringLiteral("DESCRICAO"), 60)};
}

// "client|value|yyyy-MM-dd|number|description", one text per row.
QString rowText(const QList<QVariant> &row)
{
    // Values are written with a full stop whatever the locale, and dates in ISO form, e.g.
    // "1|40.00|2024-01-31|1|MENSALIDADE - Parc.: 1 de 3".
    return QStringList{row[0].toString(), row[1].value<Decimal>().toPlainString(),
                       row[2].toDate().toString(Qt::ISODate), row[3].toString(), row[4].toString()}
        .join(QLatin1Char('|'));
}

// Label of the button the answerer presses in each message box.
const QString kOk = QStringLiteral("OK");

} // namespace

// Each test starts with clients 1 and 2 and no installments, and gets a new tab over a new
// connection. The tests that pick no client expect client 1 to be selected once the tab is shown.
class tst_generation : public QObject
{
    Q_OBJECT

private:
    // The test database lives for the whole run; the fixture is rebuilt for each test.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<GenerationTabFixture> m_fixture;

    GenerationTab &tab() { return *m_fixture->tab; }
    // The dataset the tab's search fills; its IDCLIENTE parameter stays null until a search has
    // run.
    DataSet &list() { return m_fixture->database.queryParcelas(); }

    // Reads the server directly, not through the list, ordered by installment number and then
    // date, so the comparison does not depend on the order of insertion.
    QStringList storedRows(int client)
    {
        QStringList texts;
        const auto rows = m_db->rows(
            QStringLiteral("select IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO from PARCELAS "
                           "where IDCLIENTE = %1 order by NPARCELAS, \"DATA\"")
                .arg(client),
            storedColumns());
        for (const auto &row : rows)
            texts << rowText(row);
        return texts;
    }

    // Sets the tab's widgets directly; the tab reads these texts only when Generate is clicked.
    void fillIn(const QString &description, const QString &total, const QString &count, QDate first)
    {
        tab().edtDescricao()->setText(description);
        tab().edtValor()->setText(total);
        tab().edtParcelas()->setText(count);
        tab().DateTimePicker1()->setDate(first);
    }

    // Clicks a button as the user would; the dialogs it shows are answered by `answer`.
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db = std::make_unique<TestDatabase>(QStringLiteral("generation"));
    }

    void init()
    {
        m_db->runScript(QStringLiteral(
            "DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
            "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ) VALUES (1, 'BRUNO', '123.456.789-09');\n"
            "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ) VALUES (2, 'ANA', '987.654.321-00');\n"));
        // Built after the script, so the new connection sees the fresh clients.
        m_fixture = std::make_unique<GenerationTabFixture>(m_db->settings());
        tab().TabSheet1Show();
    }

    // Dropping the fixture here lets the next init open a new connection over freshly reset
    // tables.
    void cleanup() { m_fixture.reset(); }

    // The fixture uses the test database's settings, so it goes first.
    void cleanupTestCase()
    {
        m_fixture.reset();
        m_db.reset();
    }

    // Each share is cut, not rounded: 1,10 in three gives 0,36 each and 200 in three gives 66,66.
    // Each due date is the first date's day in a later month, clamped to that month's last day.
    void storesOneRowPerInstallmentThenConfirmsAndLists_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QStringList>("rows");

        // 120,00 in three is 40,00; from 31 January the months give 29 February in the leap year,
        // then 31 March again, because the day comes from the first date and not the previous one.
        QTest::newRow("three of 120,00 from the last day of January")
            << QStringLiteral("MENSALIDADE") << QStringLiteral("120,00") << QStringLiteral("3")
            << QDate(2024, 1, 31)
            << QStringList{QStringLiteral("1|40.00|2024-01-31|1|MENSALIDADE - Parc.: 1 de 3"),
                           QStringLiteral("1|40.00|2024-02-29|2|MENSALIDADE - Parc.: 2 de 3"),
                           QStringLiteral("1|40.00|2024-03-31|3|MENSALIDADE - Parc.: 3 de 3")};
        // The remainder is nobody's: 3 x 66.66 is 199.98.
        QTest::newRow("200 in three, across the year's end")
            << QStringLiteral("ÁGUA") << QStringLiteral(" 200 ") << QStringLiteral("3") << QDate(2024, 11, 30)
            << QStringList{QStringLiteral("1|66.66|2024-11-30|1|ÁGUA - Parc.: 1 de 3"),
                           QStringLiteral("1|66.66|2024-12-30|2|ÁGUA - Parc.: 2 de 3"),
                           QStringLiteral("1|66.66|2025-01-30|3|ÁGUA - Parc.: 3 de 3")};
        // The count's text goes into the description as typed, blank and sign included.
        QTest::newRow("count typed with a leading blank")
            << QStringLiteral("X") << QStringLiteral("1,10") << QStringLiteral(" 3") << QDate(2017, 10, 20)
            << QStringList{QStringLiteral("1|0.36|2017-10-20|1|X - Parc.: 1 de  3"),
                           QStringLiteral("1|0.36|2017-11-20|2|X - Parc.: 2 de  3"),
                           QStringLiteral("1|0.36|2017-12-20|3|X - Parc.: 3 de  3")};
        // -100 in two is -50,00; "+2" is read as 2 but goes into the text as "+2", and an empty
        // description leaves the text starting with " - Parc.:".
        QTest::newRow("empty description, count with a sign, negative total")
            << QString() << QStringLiteral("-100") << QStringLiteral("+2") << QDate(2017, 10, 20)
            << QStringList{QStringLiteral("1|-50.00|2017-10-20|1| - Parc.: 1 de +2"),
                           QStringLiteral("1|-50.00|2017-11-20|2| - Parc.: 2 de +2")};
    }

    void storesOneRowPerInstallmentThenConfirmsAndLists()
    {
        QFETCH(QString, description);
        QFETCH(QString, total);
        QFETCH(QString, count);
        QFETCH(QDate, first);
        QFETCH(QStringList, rows);
        fillIn(description, total, count, first);

        // The answerer must exist before the click, because the message box is modal and has to be
        // answered while the click is still running.
        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnGerar());

        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text, kGenerated);
        QCOMPARE(answer.seen().caption, currentApplicationTitle());
        QCOMPARE(answer.seen().icon, QMessageBox::NoIcon);
        QCOMPARE(storedRows(1), rows);
        // The search ran after the message: the list shows the new rows and the booklet can print.
        QCOMPARE(list().param(QStringLiteral("IDCLIENTE")).toInt(), 1);
        QCOMPARE(list().recordCount(), rows.size());
        // The list's cursor rests on the first of the new rows.
        QCOMPARE(list().recNo(), 1);
        QVERIFY(tab().btnImprimeCarne()->isEnabled());
        // Nothing on the tab is cleared.
        QCOMPARE(tab().edtValor()->text(), total);
        QCOMPARE(tab().edtParcelas()->text(), count);
        QCOMPARE(tab().edtDescricao()->text(), description);
    }

    // Nothing stops a repeat: each click adds the full series of two rows again, so two clicks
    // leave four.
    void clickingTwiceStoresTheSeriesTwice()
    {
        fillIn(QStringLiteral("LUZ"), QStringLiteral("10"), QStringLiteral("2"), QDate(2024, 5, 1));
        for (int i = 0; i < 2; ++i) {
            DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
            click(tab().btnGerar());
            QVERIFY(answer.answered());
        }
        QCOMPARE(storedRows(1).size(), 4);
        QCOMPARE(list().recordCount(), 4);
    }

    void countOfZeroOrLessStoresNothingYetConfirmsAndLists_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-2");
    }

    // With a count of zero or less no row is written, yet the success message shows and the list
    // is searched again.
    void countOfZeroOrLessStoresNothingYetConfirmsAndLists()
    {
        QFETCH(QString, count);
        // A row stored earlier shows that the list is read again after the message.
        m_db->runScript(QStringLiteral(
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) "
            "VALUES (1, 5, '2020-01-01', 1, 'ANTIGA');"));
        // Before any search the list is empty and printing is off, even though the server holds a
        // row.
        QVERIFY(list().isEmpty());
        QVERIFY(!tab().btnImprimeCarne()->isEnabled());
        fillIn(QStringLiteral("NADA"), QStringLiteral("120,00"), count, QDate(2024, 1, 1));

        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnGerar());

        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text, kGenerated);
        QCOMPARE(storedRows(1), QStringList{QStringLiteral("1|5.00|2020-01-01|1|ANTIGA")});
        // The search after the message finds the old row, which turns printing on.
        QCOMPARE(list().recordCount(), 1);
        QVERIFY(tab().btnImprimeCarne()->isEnabled());
    }

    // Each message quotes the text exactly as it was typed, blanks included.
    void unreadableCountOrTotalIsReportedAndStoresNothing_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");

        // A trailing blank is refused, while a leading one is accepted in the generation test
        // above.
        QTest::newRow("count with a blank after it")
            << QStringLiteral("120,00") << QStringLiteral("3 ") << QStringLiteral("'3 ' is not a valid integer value.");
        QTest::newRow("empty count")
            << QStringLiteral("120,00") << QString() << QStringLiteral("'' is not a valid integer value.");
        // One more than the largest 32-bit integer, so it is refused as an integer.
        QTest::newRow("count beyond 32 bits")
            << QStringLiteral("120,00") << QStringLiteral("2147483648")
            << QStringLiteral("'2147483648' is not a valid integer value.");
        QTest::newRow("total with a thousands separator")
            << QStringLiteral("1.234,56") << QStringLiteral("3")
            << QStringLiteral("'1.234,56' is not a valid floating point value.");
        QTest::newRow("total with the currency sign")
            << QStringLiteral("R$ 120,00") << QStringLiteral("3")
            << QStringLiteral("'R$ 120,00' is not a valid floating point value.");
        QTest::newRow("empty total")
            << QString() << QStringLiteral("1") << QStringLiteral("'' is not a valid floating point value.");
        // The count is read before anything else.
        QTest::newRow("both unreadable")
            << QStringLiteral("muito") << QStringLiteral("três")
            << QStringLiteral("'três' is not a valid integer value.");
    }

    // Exactly one critical message shows, and no success message follows it.
    void unreadableCountOrTotalIsReportedAndStoresNothing()
    {
        QFETCH(QString, total);
        QFETCH(QString, count);
        QFETCH(QString, message);
        fillIn(QStringLiteral("TESTE"), total, count, QDate(2024, 1, 1));

        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnGerar());

        QVERIFY(answer.answered());
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.seen().text, message);
        QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        QCOMPARE(answer.seen().caption, currentApplicationTitle());
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 0);
        // No search ran: the list is as the start left it.
        QVERIFY(list().param(QStringLiteral("IDCLIENTE")).isNull());
        QVERIFY(!tab().btnImprimeCarne()->isEnabled());
    }

    // The total is read with the decimal separator of the page's locale: "1,2E2" is 120, so each
    // of two shares is 60,00, and "120.50" in two gives 60,25.
    void totalReadWithTheUsersDecimalSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("value");
        QTest::newRow("comma, blanks around") << QStringLiteral("pt_BR") << QStringLiteral(" 120,00 ") << QStringLiteral("60.00");
        QTest::newRow("comma, exponent") << QStringLiteral("pt_BR") << QStringLiteral("1,2E2") << QStringLiteral("60.00");
        QTest::newRow("full stop") << QStringLiteral("en_US") << QStringLiteral("120.50") << QStringLiteral("60.25");
    }

    void totalReadWithTheUsersDecimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, total);
        QFETCH(QString, value);
        // The tab's widgets are children of the page, so they take this locale.
        m_fixture->page.setLocale(QLocale(locale));
        fillIn(QStringLiteral("V"), total, QStringLiteral("2"), QDate(2024, 1, 1));

        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnGerar());

        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text, kGenerated);
        const QStringList rows = storedRows(1);
        QCOMPARE(rows.size(), 2);
        // The second field of a stored row is the value.
        QCOMPARE(rows.first().section(QLatin1Char('|'), 1, 1), value);
    }

    // With a full stop as the separator, "120,00" cannot be read and nothing is stored.
    void commaRefusedWhereTheDecimalSeparatorIsAFullStop()
    {
        m_fixture->page.setLocale(QLocale(QStringLiteral("en_US")));
        fillIn(QStringLiteral("V"), QStringLiteral("120,00"), QStringLiteral("2"), QDate(2024, 1, 1));

        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnGerar());

        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text, QStringLiteral("'120,00' is not a valid floating point value."));
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 0);
    }

    void descriptionTooLongForTheColumnStopsTheSeriesAtThatPass()
    {
        // "<43 letters> - Parc.: 9 de 10" is 60 characters, the column's size; at 10 it is 61.
        const QString description(43, QLatin1Char('M'));
        // One earlier row is stored and searched, so the list holds one row before generating, and
        // a later search would change that count.
        m_db->runScript(QStringLiteral(
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) "
            "VALUES (1, 5, '2020-01-01', 1, 'ANTIGA');"));
        {
            DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
            click(tab().btnBusca());
            QVERIFY(!answer.unexpected());
        }
        QCOMPARE(list().recordCount(), 1);
        QVERIFY(tab().btnImprimeCarne()->isEnabled());
        fillIn(description, QStringLiteral("1000"), QStringLiteral("10"), QDate(2024, 1, 15));

        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnGerar());

        QVERIFY(answer.answered());
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        // Pass 10 is refused by the server with its truncation error, shown as a critical message.
        QVERIFY2(answer.seen().text.startsWith(QStringLiteral(
                     "[FireDAC][Phys][FB]arithmetic exception, numeric overflow, or string truncation")),
                 qPrintable(answer.seen().text));
        // The server names the column's size and the parameter's.
        QVERIFY2(answer.seen().text.contains(QStringLiteral("-string right truncation\n-expected length 60")),
                 qPrintable(answer.seen().text));

        // Passes 1 to 9 stay stored in full; nothing was shortened to make pass 10 fit.
        const QStringList rows = storedRows(1);
        // The earlier row plus passes 1 to 9; each pass is stored on its own, and the failure at
        // pass 10 leaves the first nine in place.
        QCOMPARE(rows.size(), 1 + 9);
        for (int i = 1; i <= 9; ++i) {
            const QString stored = rows.at(i).section(QLatin1Char('|'), 4);
            QCOMPARE(stored, description + QStringLiteral(" - Parc.: %1 de 10").arg(i));
            // 43 letters, " - Parc.: " (10 characters) and "9 de 10" (7) make 60.
            QCOMPARE(stored.size(), 60);
            // 1000 in ten is 100,00 for each pass.
            QCOMPARE(rows.at(i).section(QLatin1Char('|'), 1, 1), QStringLiteral("100.00"));
        }
        // The list was not read again and the print button kept its state.
        QCOMPARE(list().recordCount(), 1);
        QVERIFY(tab().btnImprimeCarne()->isEnabled());
    }

    // Refused by the parameter's size of 80 before reaching the table, so no row is stored.
    void composedDescriptionOver80IsRefusedBeforeItIsSent()
    {
        // "<65 letters> - Parc.: 1 de 1" is 81 characters, one more than the procedure takes.
        fillIn(QString(65, QLatin1Char('D')), QStringLiteral("10"), QStringLiteral("1"), QDate(2024, 1, 1));

        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnGerar());

        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text,
                 QStringLiteral("[FireDAC][Phys][FB]-345. Data too large for variable [DESCRICAO]. Max len = [80], "
                                "actual len = [81] Hint: set the TFDParam.Size to a greater value."));
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 0);
    }

    // The search is by the combo box's key value, and client 7 has installments but no client
    // record.
    void searchListsTheSelectedClientAndEnablesPrintingExactlyWhenItHasRows()
    {
        m_db->runScript(QStringLiteral(
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 5, '2020-01-01', 1, 'A');\n"
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 5, '2020-02-01', 2, 'A');\n"
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (7, 9, '2020-01-01', 1, 'SEM CADASTRO');\n"));

        click(tab().btnBusca());
        QCOMPARE(list().recordCount(), 2);
        QVERIFY(tab().btnImprimeCarne()->isEnabled());

        // Client 2 has no installments, so the list is empty and printing is turned off.
        tab().DBLookupComboBox1()->setKeyValue(2);
        click(tab().btnBusca());
        QVERIFY(list().isEmpty());
        QVERIFY(!tab().btnImprimeCarne()->isEnabled());

        // A client number with no client record still finds its rows.
        tab().DBLookupComboBox1()->setKeyValue(7);
        click(tab().btnBusca());
        QCOMPARE(list().recordCount(), 1);
        QCOMPARE(list().fieldByName(QStringLiteral("DESCRICAO")).value().toString(), QStringLiteral("SEM CADASTRO"));
        QVERIFY(tab().btnImprimeCarne()->isEnabled());
    }

    // An edit left open in the list is dropped by the next search: the list returns to browsing,
    // the server keeps "A" and the list shows it again.
    void searchDropsAChangeLeftPendingInTheList()
    {
        m_db->runScript(QStringLiteral(
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 5, '2020-01-01', 1, 'A');"));
        click(tab().btnBusca());
        list().edit();
        list().fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("MUDADA"));

        click(tab().btnBusca());

        QCOMPARE(list().state(), DataSet::State::Browse);
        QCOMPARE(storedRows(1), QStringList{QStringLiteral("1|5.00|2020-01-01|1|A")});
        QCOMPARE(list().fieldByName(QStringLiteral("DESCRICAO")).value().toString(), QStringLiteral("A"));
    }

    // Removal takes every installment of the selected client and leaves client 2's row alone.
    void removalTakesEveryRowOfTheSelectedClientThenConfirmsAndLists()
    {
        m_db->runScript(QStringLiteral(
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 5, '2020-01-01', 1, 'A');\n"
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 5, '2020-02-01', 2, 'A');\n"
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (2, 9, '2020-01-01', 1, 'B');\n"));
        click(tab().btnBusca());
        QVERIFY(tab().btnImprimeCarne()->isEnabled());

        // No question first: the one dialog is the confirmation afterwards.
        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnExcluiParcelas());

        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text, kRemoved);
        QCOMPARE(answer.seen().icon, QMessageBox::NoIcon);
        QVERIFY(storedRows(1).isEmpty());
        QCOMPARE(storedRows(2).size(), 1);
        QVERIFY(list().isEmpty());
        QVERIFY(!tab().btnImprimeCarne()->isEnabled());
    }

    // The removal procedure is replaced with one that raises an exception, so that the removal
    // fails.
    void failedRemovalIsReportedAndTheListStaysAsItWas()
    {
        m_db->runScript(QStringLiteral(
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 5, '2020-01-01', 1, 'A');\n"
            "CREATE EXCEPTION NO_REMOVAL 'removal refused';\n"
            "SET TERM ^ ;\n"
            "ALTER PROCEDURE APAGA_QUELPO (X INTEGER) AS BEGIN EXCEPTION NO_REMOVAL; END^\n"
            "SET TERM ; ^\n"));
        click(tab().btnBusca());
        // Gone behind the list's back, so that a search now would find nothing.
        m_db->runScript(QStringLiteral("DELETE FROM PARCELAS;"));

        DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
        click(tab().btnExcluiParcelas());
        // Restored before any check, because a failed check returns from the test and would
        // otherwise leave the procedure broken for the tests after it.
        m_db->runScript(QStringLiteral(
            "SET TERM ^ ;\n"
            "ALTER PROCEDURE APAGA_QUELPO (X INTEGER) AS BEGIN DELETE FROM PARCELAS WHERE IDCLIENTE = :X; END^\n"
            "SET TERM ; ^\n"
            "DROP EXCEPTION NO_REMOVAL;\n"));

        QVERIFY(answer.answered());
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        QVERIFY2(answer.seen().text.startsWith(QStringLiteral("[FireDAC][Phys][FB]")), qPrintable(answer.seen().text));
        QVERIFY2(answer.seen().text.contains(QStringLiteral("removal refused")), qPrintable(answer.seen().text));
        // No search after the failure: the list still holds the row it showed.
        QCOMPARE(list().recordCount(), 1);
        QVERIFY(tab().btnImprimeCarne()->isEnabled());
    }

    // printRequested is counted to see whether a click on the print button reaches the booklet.
    void printAsksTheBookletOnlyWhileEnabled()
    {
        QSignalSpy printing(&m_fixture->booklet, &BookletReport::printRequested);
        click(tab().btnImprimeCarne());
        // Printing is off until a search finds rows, so the click sends nothing.
        QCOMPARE(printing.count(), 0);

        m_db->runScript(QStringLiteral(
            "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 5, '2020-01-01', 1, 'A');"));
        click(tab().btnBusca());
        click(tab().btnImprimeCarne());
        // Once the search finds the row, the button is on and one click sends one request.
        QCOMPARE(printing.count(), 1);
    }
};

int main(int argc, char *argv[])
{
    // Created before the test object, so the widgets built in the test slots have an application
    // to run in.
    QuelpoApplication application(argc, argv);
    tst_generation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_generation.moc"
