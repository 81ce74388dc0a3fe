// The data sets against a real server: the statements a post or delete writes, the one-row rule,
// the server's refusals, reading in blocks, and text in WIN1252.
#include "data/BookletDatabase.h"
#include "data/DatabaseError.h"
#include "regional/Decimal.h"
#include "support/ErrorText.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QTest>
#include <memory>

namespace {

// Column definitions for reading client rows back through the test database; their order matches
// the select lists used with them, so index 1 is NOME, 2 is CIDADE and 3 is UF.
QList<FieldDef> clientColumns()
{
    return {FieldDef::integer(QStringLiteral("ID")), FieldDef::string(QStringLiteral("NOME"), 60),
            FieldDef::string(QStringLiteral("CIDADE"), 30), FieldDef::string(QStringLiteral("UF"), 2)};
}

// The same for installment rows, in the order NPARCELAS, DATA_PAGTO, VALOR_PAGTO of the select
// that reads them.
QList<FieldDef> installmentColumns()
{
    return {FieldDef::integer(QStringLiteral("NPARCELAS")), FieldDef::date(QStringLiteral("DATA_PAGTO")),
            FieldDef::decimal(QStringLiteral("VALOR_PAGTO"), 18, 2)};
}

} // namespace

// All tests share one TestDatabase; init() resets the clients and reopens the BookletDatabase
// before each test, so every test starts from the same two rows with newly opened data sets.
class tst_dataset : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    // Replaced by reopen(), which also replaces the data sets it holds; the helpers below fetch
    // them afresh on every call instead of keeping references.
    std::unique_ptr<BookletDatabase> m_data;

    void reopen()
    {
        // The old BookletDatabase is destroyed before the new one is built, so two of them never
        // exist together here.
        m_data.reset();
        m_data = std::make_unique<BookletDatabase>(m_db->settings());
    }
    DataSet &clients() { return m_data->queryClientes(); }
    DataSet &installments() { return m_data->queryParcelas(); }
    QString name() { return clients().fieldByName(QStringLiteral("NOME")).value().toString(); }
    // Both read the current record of the clients list, whatever position the last move left.
    int id() { return clients().fieldByName(QStringLiteral("ID")).value().toInt(); }

    // 320 clients whose name order is neither their code order nor the order they were stored
    // in: three to a name, ten more of one name, and five without a name. Returns their codes
    // in the list's order: no name first, then by name, equal names by code.
    QList<int> longListOfClients()
    {
        QString script = QStringLiteral("DELETE FROM CLIENTES;\n");
        QList<std::pair<QString, int>> order;
        for (int n = 0; n < 315; ++n) {
            // Because 7919 and 315 share no factor, n * 7919 % 315 runs through 0 to 314 once
            // each: n = 1 gives 7919 % 315 = 44, code 1044.
            const int code = 1000 + (n * 7919) % 315; // every code once, out of order
            // Codes 1000 to 1009 share the name MESMO; the others are named by code / 3 padded to
            // four digits, so 1044 becomes C0348, shared with 1045 and 1046.
            const QString name = code < 1010 ? QStringLiteral("MESMO") : QStringLiteral("C%1").arg(code / 3, 4, 10, QLatin1Char('0'));
            script += QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (%1, '%2');\n").arg(code).arg(name);
            order.append({name, code});
        }
        // The nameless codes are stored from 904 down to 900, the reverse of their place in the
        // list.
        for (int code = 904; code >= 900; --code) {
            script += QStringLiteral("INSERT INTO CLIENTES (ID) VALUES (%1);\n").arg(code);
            order.append({QString(), code});
        }
        m_db->runScript(script);
        // Sorting the pairs orders by name, then by code; the empty name sorts before any other,
        // and MESMO sorts after every C name, so the ten MESMO clients end the list at positions
        // 310 to 319.
        std::sort(order.begin(), order.end());
        QList<int> codes;
        for (const auto &[name, code] : order)
            codes.append(code);
        return codes;
    }
    QList<int> heldCodes()
    {
        QList<int> codes;
        // Walks only the records held in memory, so after a partial read it gives a slice of the
        // list, not the whole list.
        for (int i = 0; i < clients().recordCount(); ++i)
            codes.append(clients().valueAt(i, 0).toInt());
        return codes;
    }

private Q_SLOTS:
    void initTestCase() { m_db = std::make_unique<TestDatabase>(QStringLiteral("dataset")); }
    void init()
    {
        // ANA has the higher code but the earlier name, so name order and code order differ from
        // the start, and first() lands on ANA, client 2.
        m_db->runScript(QStringLiteral(
            "DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
            "INSERT INTO CLIENTES (ID, NOME, CIDADE, UF) VALUES (1, 'BRUNO', 'Recife', 'PE');\n"
            "INSERT INTO CLIENTES (ID, NOME, CIDADE, UF) VALUES (2, 'ANA', 'Natal', 'RN');\n"));
        reopen();
    }
    void cleanupTestCase()
    {
        m_data.reset();
        m_db.reset();
    }

    void startsWithClientsInNameOrderAndNoInstallments()
    {
        QCOMPARE(clients().recordCount(), 2);
        QCOMPARE(clients().fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("ANA"));
        QVERIFY(clients().bof());
        QVERIFY(installments().isActive());
        QVERIFY(installments().isEmpty());
        // recNo is 0 when the set holds no record.
        QCOMPARE(installments().recNo(), 0);
    }

    void insertNamesOnlyTheGivenColumns()
    {
        // A default on a column shows whether the INSERT named it: naming it with a null would
        // store the null instead.
        m_db->runScript(QStringLiteral("ALTER TABLE CLIENTES ALTER CIDADE SET DEFAULT 'PADRAO';"));
        reopen();
        // The insert happens at the current record, ANA, which is why the new one is found at
        // position 1 afterwards.
        clients().insert();
        clients().fieldByName(QStringLiteral("ID")).setValue(7);
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("CAIO"));
        clients().post();
        m_db->runScript(QStringLiteral("ALTER TABLE CLIENTES ALTER CIDADE DROP DEFAULT;"));
        const auto rows = m_db->rows(QStringLiteral("select ID, NOME, CIDADE, UF from CLIENTES where ID = 7"),
                                     clientColumns());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("CAIO"));
        QCOMPARE(rows[0][2].toString(), QStringLiteral("PADRAO"));
        // UF, never given a value, comes back null, which shows it was left out of the INSERT as
        // well.
        QVERIFY(!rows[0][3].isValid());
        // The new record stays where it was inserted until the list is read again.
        QCOMPARE(clients().recNo(), 1);
        QCOMPARE(clients().recordCount(), 3);
    }

    void updateWritesOnlyTheChangedColumns()
    {
        clients().first(); // ANA
        clients().edit();
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("ANA MARIA"));
        // Someone else changes another column meanwhile; the post must not write it back.
        m_db->runScript(QStringLiteral("UPDATE CLIENTES SET CIDADE = 'Olinda' WHERE ID = 2;"));
        clients().post();
        const auto rows = m_db->rows(QStringLiteral("select ID, NOME, CIDADE, UF from CLIENTES where ID = 2"),
                                     clientColumns());
        QCOMPARE(rows[0][1].toString(), QStringLiteral("ANA MARIA"));
        // Olinda survives the post because only NOME was named in the UPDATE.
        QCOMPARE(rows[0][2].toString(), QStringLiteral("Olinda"));
    }

    void keyChangeFindsTheRowByItsOldKey()
    {
        clients().first();
        clients().edit();
        clients().fieldByName(QStringLiteral("ID")).setValue(20);
        clients().post();
        // The update located the row by its old code 2 and wrote the new code 20 into it.
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 20 and NOME = 'ANA'")), 1);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2")), 0);
    }

    void duplicateKeyIsRefusedByTheServer()
    {
        clients().insert();
        clients().fieldByName(QStringLiteral("ID")).setValue(1);
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("OUTRO"));
        const QString message = errorOf([&] { clients().post(); });
        QVERIFY2(message.startsWith(QStringLiteral("[FireDAC][Phys][FB]violation of PRIMARY or UNIQUE KEY constraint")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("\n-Problematic key value is (\"ID\" = 1)")), qPrintable(message));
        // After the refusal the record stays in inserting with its typed values, and the table
        // still has only its two rows.
        QCOMPARE(clients().state(), DataSet::State::Insert);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES")), 2);
    }

    void requiredFieldIsCheckedBeforeWriting()
    {
        clients().insert();
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("SEM CÓDIGO"));
        // The message comes from the data set itself, and the unchanged count shows nothing was
        // sent to the server.
        QCOMPARE(errorOf([&] { clients().post(); }), QStringLiteral("Field 'ID' must have a value"));
        QCOMPARE(clients().state(), DataSet::State::Insert);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES")), 2);
    }

    void rowsEqualInEveryColumnRefuseEditAndDelete_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("edit") << false;
        QTest::newRow("delete") << true;
    }
    void rowsEqualInEveryColumnRefuseEditAndDelete()
    {
        QFETCH(bool, remove);
        // Two calls with identical arguments store two rows equal in every column read, so the
        // statement that looks for one of them matches both.
        m_db->runScript(QStringLiteral(
            "EXECUTE PROCEDURE PARCELAS_I (1, 10.50, '2024-01-31', 1, 'A');\n"
            "EXECUTE PROCEDURE PARCELAS_I (1, 10.50, '2024-01-31', 1, 'A');\n"));
        installments().close();
        installments().setParam(QStringLiteral("IDCLIENTE"), 1);
        installments().open();
        QCOMPARE(installments().recordCount(), 2);
        QString message;
        if (remove) {
            message = errorOf([&] { installments().remove(); });
            QCOMPARE(message, QStringLiteral(
                "[FireDAC][DApt]-400. Delete command deleted [2] instead of [1] record. Possible reasons: "
                "update table does not have PK or row identifier, record has been changed/deleted by another user"));
        } else {
            installments().edit();
            installments().fieldByName(QStringLiteral("DATA_PAGTO")).setValue(QDate(2024, 2, 1));
            message = errorOf([&] { installments().post(); });
            QCOMPARE(message, QStringLiteral(
                "[FireDAC][DApt]-400. Update command updated [2] instead of [1] record. Possible reasons: "
                "update table does not have PK or row identifier, record has been changed/deleted by another user"));
            // On the failed update the record stays in editing, holding the typed date.
            QCOMPARE(installments().state(), DataSet::State::Edit);
        }
        // Undone: both rows as they were.
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS where DATA_PAGTO is null and VALOR = 10.50")), 2);
    }

    void editMatchesNullsWithIsNull()
    {
        // The installments leave DATA_PAGTO and VALOR_PAGTO null, so the UPDATE can find the row
        // only by matching those columns with IS NULL; an equality with null would match nothing.
        m_db->runScript(QStringLiteral("EXECUTE PROCEDURE PARCELAS_I (1, 33.33, '2024-03-10', 2, 'B');\n"
                                       "EXECUTE PROCEDURE PARCELAS_I (1, 33.33, '2024-04-10', 3, 'B');\n"));
        installments().close();
        installments().setParam(QStringLiteral("IDCLIENTE"), 1);
        installments().open();
        installments().edit();
        const int number = installments().fieldByName(QStringLiteral("NPARCELAS")).value().toInt();
        installments().fieldByName(QStringLiteral("DATA_PAGTO")).setValue(QDate(2024, 3, 9));
        installments().fieldByName(QStringLiteral("VALOR_PAGTO")).setValue(QVariant::fromValue(Decimal(3333, 2)));
        installments().post();
        const auto rows = m_db->rows(QStringLiteral("select NPARCELAS, DATA_PAGTO, VALOR_PAGTO from PARCELAS "
                                                    "where DATA_PAGTO is not null"),
                                     installmentColumns());
        QCOMPARE(rows.size(), 1);
        // Exactly one row changed, and it is the record that was current, identified by its
        // NPARCELAS.
        QCOMPARE(rows[0][0].toInt(), number);
        QCOMPARE(rows[0][1].toDate(), QDate(2024, 3, 9));
        QCOMPARE(rows[0][2].value<Decimal>(), Decimal(3333, 2));
    }

    void cancelDropsANewRowWithoutWriting()
    {
        clients().insert();
        clients().fieldByName(QStringLiteral("ID")).setValue(9);
        // Cancelling the insert drops the new record, so the count falls back to two.
        clients().cancel();
        QCOMPARE(clients().recordCount(), 2);
        clients().insert();
        clients().remove(); // deleting a new record only drops it
        QCOMPARE(clients().recordCount(), 2);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES")), 2);
    }

    void movingSavesAChangedRecordAndDropsAnUntouchedNewOne()
    {
        clients().first();
        clients().edit();
        clients().fieldByName(QStringLiteral("UF")).setValue(QStringLiteral("PB"));
        // Moving on from a changed record posts it first; the record edited was ANA, code 2.
        clients().next();
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and UF = 'PB'")), 1);
        clients().insert();
        // The untouched new record is dropped by the move rather than posted, leaving two records
        // in browsing.
        clients().first();
        QCOMPARE(clients().recordCount(), 2);
        QCOMPARE(clients().state(), DataSet::State::Browse);
    }

    void textTravelsInWin1252()
    {
        const QString name = QStringLiteral("JOSÉ ÇÃO “Ü” – € ñ");
        clients().insert();
        clients().fieldByName(QStringLiteral("ID")).setValue(30);
        clients().fieldByName(QStringLiteral("NOME")).setValue(name);
        clients().post();
        const auto rows = m_db->rows(QStringLiteral("select ID, NOME, CIDADE, UF from CLIENTES where ID = 30"),
                                     clientColumns());
        QCOMPARE(rows[0][1].toString(), name);
        // The server sees the same characters: a WIN1252 comparison finds it.
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where NOME starting with 'JOSÉ ÇÃO'")), 1);
        // Reading the list again from the server brings back the same characters, not only the
        // copy held in memory.
        clients().refresh();
        QCOMPARE(clients().fieldByName(QStringLiteral("NOME")).value().toString(), name);
    }

    void characterOutsideWin1252IsRefusedAndNothingStored()
    {
        clients().insert();
        clients().fieldByName(QStringLiteral("ID")).setValue(31);
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("ANA 😀"));
        const QString message = errorOf([&] { clients().post(); });
        // The message names both the field and the character that does not fit, and the record
        // stays in inserting with nothing stored.
        QVERIFY2(message.contains(QStringLiteral("NOME")) && message.contains(QStringLiteral("😀")), qPrintable(message));
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 31")), 0);
        QCOMPARE(clients().state(), DataSet::State::Insert);
    }

    void textLongerThanItsFieldIsRefusedNotCut()
    {
        clients().first();
        clients().edit();
        const QString message = errorOf(
            [&] { clients().fieldByName(QStringLiteral("UF")).setValue(QStringLiteral("SPX")); });
        QVERIFY2(message.contains(QStringLiteral("UF")), qPrintable(message));
        // The refused value never replaces the old one: ANA's UF is still RN.
        QCOMPARE(clients().fieldByName(QStringLiteral("UF")).value().toString(), QStringLiteral("RN"));
    }

    void rowsAreReadInBlocksOfFifty()
    {
        QString script;
        for (int id = 100; id < 220; ++id)
            script += QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (%1, 'C%1');\n").arg(id);
        m_db->runScript(script);
        reopen();
        QCOMPARE(clients().recordCount(), 50);
        QVERIFY(!clients().allRowsRead());
        // Record 50 is the end of the first block; the next move needs the second block, which
        // makes the count 100 and the position 51.
        clients().moveTo(50);
        QCOMPARE(clients().recordCount(), 50);
        clients().next();
        QCOMPARE(clients().recordCount(), 100);
        QCOMPARE(clients().recNo(), 51);
        // The last block, read back from the end of the list.
        clients().last();
        // Moving to the last record drops the earlier blocks and holds only the final 50 rows,
        // ending at C219; the rows between remain unread until fetchAll reads all 122.
        QCOMPARE(clients().recordCount(), 50);
        QCOMPARE(clients().fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("C219"));
        QVERIFY(clients().eof());
        QVERIFY(!clients().allRowsRead());
        clients().fetchAll();
        QCOMPARE(clients().recordCount(), 122);
        QVERIFY(clients().allRowsRead());
    }

    void navigationFlagsFollowTheMoves()
    {
        QVERIFY(clients().bof() && !clients().eof());
        clients().next();
        QVERIFY(!clients().bof() && !clients().eof());
        // With only two clients, the move past BRUNO sets eof but keeps the position at 2.
        clients().next(); // no later record
        QVERIFY(clients().eof());
        QCOMPARE(clients().recNo(), 2);
        clients().prior();
        QVERIFY(!clients().bof() && !clients().eof());
        clients().prior(); // no earlier record
        QVERIFY(clients().bof());
        m_db->runScript(QStringLiteral("DELETE FROM CLIENTES;"));
        clients().refresh();
        // After every row is deleted, a refresh leaves an empty list flagged both bof and eof,
        // with position 0.
        QVERIFY(clients().bof() && clients().eof() && clients().isEmpty());
        QCOMPARE(clients().recNo(), 0);
    }

    void editOverAChangeSavedByAnotherUserIsRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("mine");
        QTest::newRow("both change the name") << "NOME" << "'ANA'" << "ANA B" << "ANA A";
        // A null read is matched with IS NULL: a value given meanwhile makes the row differ.
        QTest::newRow("both fill an empty column") << "CPF_CNPJ" << "NULL" << "111" << "222";
    }
    void editOverAChangeSavedByAnotherUserIsRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, before);
        QFETCH(QString, theirs);
        QFETCH(QString, mine);
        // The value is spliced in as SQL, so before carries its own quotes or is the literal NULL.
        m_db->runScript(QStringLiteral("UPDATE CLIENTES SET %1 = %2 WHERE ID = 2;").arg(column, before));
        reopen();
        // A second BookletDatabase is a second connection, standing for another user editing the
        // same client.
        BookletDatabase other(m_db->settings());
        DataSet &mineSet = clients();
        DataSet &theirSet = other.queryClientes();
        mineSet.first(); // ANA, client 2, in both
        theirSet.first();
        mineSet.edit();
        mineSet.fieldByName(column).setValue(mine);

        theirSet.edit();
        theirSet.fieldByName(column).setValue(theirs);
        // The other user's change is saved while this set still edits the values it read before.
        theirSet.post();

        const QString message = errorOf([&] { mineSet.post(); });
        // The UPDATE matches the row by the values first read, so after the other user's change it
        // finds no row.
        QCOMPARE(message, QStringLiteral(
            "[FireDAC][DApt]-400. Update command updated [0] instead of [1] record. Possible reasons: "
            "update table does not have PK or row identifier, record has been changed/deleted by another user"));
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and %1 = '%2'").arg(column, theirs)), 1);
        // The typed value stays, to be cancelled or typed again over the other user's change.
        QCOMPARE(mineSet.state(), DataSet::State::Edit);
        QCOMPARE(mineSet.fieldByName(column).value().toString(), mine);
        mineSet.cancel();
        // Only a refresh brings the other user's value in; after it, the same edit posts normally.
        mineSet.refresh();
        QCOMPARE(mineSet.fieldByName(column).value().toString(), theirs);
        mineSet.edit();
        mineSet.fieldByName(column).setValue(mine);
        mineSet.post();
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and %1 = '%2'").arg(column, mine)), 1);
    }

    void refreshWorksAnyNumberOfTimesFromAnyPosition()
    {
        QString script;
        for (int id = 100; id < 220; ++id)
            script += QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (%1, 'C%1');\n").arg(id);
        m_db->runScript(script);
        reopen();
        // On the first block, past it, after reading every row, and again on a half-read list.
        clients().refresh();
        clients().refresh();
        QCOMPARE(clients().recNo(), 1);
        // Position k holds C(97 + k) from position 3 on, so 60 is C157, in the second block.
        clients().moveTo(60);
        clients().refresh();
        clients().refresh();
        // Each refresh keeps the current record, here C157, even past the first block.
        QCOMPARE(name(), QStringLiteral("C157"));
        clients().next();
        QCOMPARE(name(), QStringLiteral("C158"));
        clients().prior();
        clients().prior();
        QCOMPARE(name(), QStringLiteral("C156"));
        clients().last();
        QCOMPARE(name(), QStringLiteral("C219"));
        clients().refresh();
        clients().first();
        clients().refresh();
        clients().last();
        QCOMPARE(clients().fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("C219"));
        clients().prior();
        QCOMPARE(clients().fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("C218"));
    }

    // A row that the server cannot produce stands for a read that breaks off half-way (a server
    // gone, a network cut): the rows before it arrive, then the fetch fails.
    void failBeyondRow(int failingRow)
    {
        // The computed column divides by zero on the row whose NPARCELAS equals failingRow, so
        // reading fails when the fetch reaches that row.
        QString script = QStringLiteral("ALTER TABLE PARCELAS ADD BROKEN COMPUTED BY (1 / (NPARCELAS - %1));\n")
                             .arg(failingRow);
        // Two hundred installments for client 1, the fourth argument running from 1 to 200.
        for (int n = 1; n <= 200; ++n)
            script += QStringLiteral("EXECUTE PROCEDURE PARCELAS_I (1, 1.00, '2024-01-01', %1, 'P');\n").arg(n);
        m_db->runScript(script);
        reopen();
        installments().close();
        installments().setParam(QStringLiteral("IDCLIENTE"), 1);
        installments().open();
    }

    void aReadThatFailsHalfWayNeverLooksComplete()
    {
        failBeyondRow(180);
        // Only the first block, 50 rows, is read on opening, so the failing row is not reached
        // yet.
        QCOMPARE(installments().recordCount(), 50);
        const QString message = errorOf([&] { installments().fetchAll(); });
        QVERIFY2(message.contains(QStringLiteral("divide by zero")),
                 qPrintable(message));
        const int held = installments().recordCount();
        // The failure stops the reading before all 200 rows, and the set records that its read
        // failed instead of looking fully read.
        QVERIFY(held < 200);
        QVERIFY(!installments().allRowsRead());
        QVERIFY(installments().readFailed());
        // Every later use that walks the list fails the same way, however far it goes.
        QCOMPARE(errorOf([&] { installments().last(); }), message);
        QCOMPARE(errorOf([&] { installments().moveTo(held); installments().next(); }), message);
        QCOMPARE(errorOf([&] { installments().fetchNextBlock(); }), message);
        QCOMPARE(errorOf([&] { installments().first(); }), message);
        // The repeated failures add no rows: the count stays where the first failure left it.
        QCOMPARE(installments().recordCount(), held);
        // Opened again, it reads afresh.
        m_db->runScript(QStringLiteral("ALTER TABLE PARCELAS DROP BROKEN;"));
        reopen();
        installments().setParam(QStringLiteral("IDCLIENTE"), 1);
        installments().close();
        installments().open();
        QVERIFY(!installments().readFailed());
        installments().last();
        QCOMPARE(installments().recordCount(), 200);
    }

    void aDeleteWhoseNextReadFailsEndsInBrowsing()
    {
        // The failing row lies in the second block, so the first 50 rows read normally.
        failBeyondRow(80);
        installments().moveTo(50);
        installments().edit();
        installments().fieldByName(QStringLiteral("DATA_PAGTO")).setValue(QDate(2024, 2, 1));
        // The delete removes row 50 on the server, then the read of the next block needed to fill
        // its place fails.
        QVERIFY(!errorOf([&] { installments().remove(); }).isEmpty());
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 199);
        QCOMPARE(installments().state(), DataSet::State::Browse);
        // The rows read before the failure stay, and the current one is one of them.
        QVERIFY(installments().recordCount() >= 49);
        // With at most 49 rows left held, the current record is the one at position 50 if it
        // exists, otherwise the last held row.
        QCOMPARE(installments().recNo(), std::min(50, installments().recordCount()));
        const int current = installments().currentIndex();
        const QVariant number = installments().fieldByName(QStringLiteral("NPARCELAS")).value();
        QVERIFY(number.isValid());
        // The current record's value agrees with the held row at the same index, so the current
        // record is a held row rather than a stale one.
        QCOMPARE(number, installments().valueAt(current, installments().fieldByName(QStringLiteral("NPARCELAS")).index()));
        // A post now has nothing to write.
        installments().post();
        // The edit was dropped by the delete, so this post writes no date.
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS where DATA_PAGTO is not null")), 0);
        QVERIFY(installments().readFailed());
        m_db->runScript(QStringLiteral("ALTER TABLE PARCELAS DROP BROKEN;"));
    }

    // A client far down a long list is found without reading the list up to it, and the list
    // read around it, backwards and forwards, is the list in its order.
    void aLongListIsReadAroundTheClientLookedFor_data()
    {
        QTest::addColumn<int>("position");
        // Position 0 is the first nameless client, 3 another nameless one, 5 the first with a
        // name, 314 inside the ten MESMO clients at 310 to 319, and 319 the last.
        QTest::newRow("the first") << 0;
        QTest::newRow("one without a name") << 3;
        QTest::newRow("the first with a name") << 5;
        QTest::newRow("among ten of one name") << 314;
        QTest::newRow("among three of one name") << 161;
        QTest::newRow("the last") << 319;
    }
    void aLongListIsReadAroundTheClientLookedFor()
    {
        QFETCH(int, position);
        const QList<int> expected = longListOfClients();
        reopen();
        const int sought = expected[position];
        QVERIFY(clients().locate(sought));
        QCOMPARE(id(), sought);
        // Locating reads only a window of the list around the client, no larger than one block.
        QVERIFY(clients().recordCount() <= DataSet::kFetchBlock);

        QList<int> walked{sought};
        for (clients().prior(); !clients().bof(); clients().prior())
            walked.prepend(id());
        // The walk backwards left the set at the start, so locating again returns to the sought
        // client before walking forwards.
        QVERIFY(clients().locate(sought));
        for (clients().next(); !clients().eof(); clients().next())
            walked.append(id());
        QCOMPARE(walked, expected);

        // Read whole from a window, every client once, the current one kept.
        reopen();
        QVERIFY(clients().locate(sought));
        clients().fetchAll();
        QVERIFY(clients().allRowsRead());
        QCOMPARE(heldCodes(), expected);
        QCOMPARE(id(), sought);
        // The first-record move from a window reads the start of the list again.
        reopen();
        QVERIFY(clients().locate(sought));
        clients().first();
        QVERIFY(clients().bof());
        QCOMPARE(id(), expected.first());
        // Only the start of the list is held after first(), so it is compared with the same number
        // of leading codes.
        QCOMPARE(heldCodes(), expected.mid(0, clients().recordCount()));
    }

    // The last-record move reads the end of a long list, and the list read back from there is
    // the whole list in its order.
    void aLongListIsReadBackFromItsEnd()
    {
        const QList<int> expected = longListOfClients();
        reopen();
        clients().last();
        QVERIFY(clients().eof());
        // Only the final block of the list is held after the move to the end.
        QCOMPARE(clients().recordCount(), DataSet::kFetchBlock);
        QList<int> walked{id()};
        for (clients().prior(); !clients().bof(); clients().prior())
            walked.prepend(id());
        QCOMPARE(walked, expected);
    }

    // Deleting the one client held of a list held from its end leaves the client before it, not
    // a list that looks empty.
    void deletingTheLastClientHeldShowsTheOneBefore()
    {
        const QList<int> expected = longListOfClients();
        reopen();
        // Locating the last client of the list holds it alone, as a list read from its end.
        QVERIFY(clients().locate(expected.last()));
        QCOMPARE(clients().recordCount(), 1);
        clients().remove();
        QVERIFY(!clients().isEmpty());
        // The client before it is expected[318], which must be read after the delete.
        QCOMPARE(id(), expected[expected.size() - 2]);
    }

    void aMissingClientMovesNothingAndReadsNothing()
    {
        longListOfClients();
        reopen();
        clients().moveTo(7);
        const int current = id();
        // A code that no client has makes locate return false without moving or reading anything.
        QVERIFY(!clients().locate(4242));
        QCOMPARE(id(), current);
        // Still exactly the first block is held after the failed locate.
        QCOMPARE(clients().recordCount(), DataSet::kFetchBlock);
    }

    // A client added while the list is held from the middle stays where it was inserted, also
    // when the clients before it are read afterwards.
    void aNewClientStaysWhereInsertedWhileTheListIsReadBack()
    {
        const QList<int> expected = longListOfClients();
        reopen();
        QVERIFY(clients().locate(expected[200]));
        clients().insert();
        clients().fieldByName(QStringLiteral("ID")).setValue(7);
        // ZULEICA sorts after every other name, yet the new record is kept at the place of the
        // insert, just before expected[200].
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("ZULEICA"));
        clients().post();
        clients().prior();
        QCOMPARE(id(), expected[199]);
        clients().next();
        QCOMPARE(name(), QStringLiteral("ZULEICA"));
        clients().next();
        QCOMPARE(id(), expected[200]);
        clients().fetchAll();
        QList<int> withNew = expected;
        // After reading the whole list the new client appears once, at index 200, and not again at
        // the end where its name sorts.
        withNew.insert(200, 7);
        QCOMPARE(heldCodes(), withNew);
    }

    // Renamed to sort after the rows read, a client is met again as the list is read on: it stays
    // where it was, once.
    void aClientRenamedHereIsListedOnce()
    {
        const QList<int> expected = longListOfClients();
        reopen();
        clients().moveTo(10);
        clients().edit();
        // ZZZ sorts after every name, so reading on meets this client again at the end of the
        // list; the held codes equal the original list, so it stays at position 10 and is not
        // added twice.
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("ZZZ"));
        clients().post();
        clients().fetchAll();
        QCOMPARE(heldCodes(), expected);
        QCOMPARE(clients().recNo(), 10);
    }

    void refreshReadsNameOrderAndKeepsTheRecord()
    {
        clients().last(); // BRUNO
        clients().insert();
        clients().fieldByName(QStringLiteral("ID")).setValue(3);
        clients().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("AARON"));
        clients().post();
        // Inserting at BRUNO, position 2, puts AARON at position 2 until the list is read again.
        QCOMPARE(clients().recNo(), 2);
        clients().refresh();
        QCOMPARE(clients().fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("AARON"));
        // The refresh reads in name order, where AARON comes first, and stays on the same record,
        // now at position 1.
        QCOMPARE(clients().recNo(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_dataset)
#include "tst_dataset.moc"
