// Awkward text pasted into the boxes of both tabs and the cells of the installment list: very long text, control characters,
// right-to-left text, characters the database's WIN1252 cannot hold and lone surrogates. Each is
// either stored exactly as pasted or refused with an error box, and nothing else in the database
// changes.
#include "data/FieldDef.h"
#include "dbcontrols/DBGrid.h"
#include "dbcontrols/DBNavigator.h"
#include "regional/Decimal.h"
#include "shell/Form2.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// The button text the dialog answerer presses on each message box.
const QString kOk = QStringLiteral("OK");

// A named sample text; its name becomes part of each data row's tag.
struct AwkwardText
{
    const char *name;
    QString text;
};

// The data slots pair the same eight samples with every box or cell they test.
QList<AwkwardText> awkwardTexts()
{
    return {
        {"ten thousand characters", QString(10000, u'A')},
        {"tab", QStringLiteral("A\tB")},
        {"newline", QStringLiteral("A\nB")},
        {"NUL", QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B")},
        {"escape", QStringLiteral("A\x1b" "B")},
        {"right-to-left text", QString::fromUtf8("שלום")},
        {"outside WIN1252", QString::fromUtf8("ΩMEGA")},
        {"lone surrogate", QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B")},
    };
}

// The column order of client rows in everything(), used to find the edited column's position in
// the first row.
const QStringList kClientColumns{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("CPF_CNPJ"),
                                 QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("CIDADE"),
                                 QStringLiteral("UF"), QStringLiteral("COMPLEMENTO"), QStringLiteral("CEP")};

// Every column of both tables, one text per row (client 1 first, its columns as kClientColumns),
// so that any change anywhere shows.
QStringList everything(TestDatabase &db)
{
    QStringList texts;
    // The field definitions tell rows() how to read each column, listed in the order of the
    // select.
    const QList<FieldDef> clientColumns{
        FieldDef::integer(QStringLiteral("ID")), FieldDef::string(QStringLiteral("NOME"), 60),
        FieldDef::string(QStringLiteral("CPF_CNPJ"), 20), FieldDef::string(QStringLiteral("ENDERECO"), 50),
        FieldDef::string(QStringLiteral("NUMERO"), 5), FieldDef::string(QStringLiteral("CIDADE"), 30),
        FieldDef::string(QStringLiteral("UF"), 2), FieldDef::string(QStringLiteral("COMPLEMENTO"), 20),
        FieldDef::string(QStringLiteral("CEP"), 10)};
    for (const auto &row : db.rows(QStringLiteral("select ID, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF, "
                                                  "COMPLEMENTO, CEP from CLIENTES order by ID"),
                                   clientColumns)) {
        QStringList values;
        for (const QVariant &value : row)
            values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        texts << values.join(u'|');
    }
    const QList<FieldDef> installmentColumns{
        FieldDef::integer(QStringLiteral("IDCLIENTE")), FieldDef::decimal(QStringLiteral("VALOR"), 18, 2),
        FieldDef::date(QStringLiteral("DATA")), FieldDef::integer(QStringLiteral("NPARCELAS")),
        FieldDef::string(QStringLiteral("DESCRICAO"), 60), FieldDef::date(QStringLiteral("DATA_PAGTO")),
        FieldDef::decimal(QStringLiteral("VALOR_PAGTO"), 18, 2)};
    // Ordering by NPARCELAS keeps the installment rows in the same order between snapshots.
    for (const auto &row : db.rows(QStringLiteral("select IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO, "
                                                  "DATA_PAGTO, VALOR_PAGTO from PARCELAS order by NPARCELAS"),
                                   installmentColumns)) {
        QStringList values;
        for (const QVariant &value : row)
            values << (value.isNull()                            ? QStringLiteral("<null>")
                       : value.userType() == qMetaTypeId<Decimal>() ? value.value<Decimal>().toPlainString()
                                                                     : value.toString());
        texts << values.join(u'|');
    }
    return texts;
}

// The window on the generation tab, filled in for a series of `count` installments of "TAXA".
QWidget *showGenerationTab(Form2 &form, const QString &count)
{
    form.show();
    // A window that does not become active only raises a warning here, and the test goes on.
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the window did not become active");
    QWidget *page = form.TabSheet1();
    // All three boxes get valid values, so only the box under test can cause a refusal.
    page->findChild<QLineEdit *>(QStringLiteral("edtDescricao"))->setText(QStringLiteral("TAXA"));
    page->findChild<QLineEdit *>(QStringLiteral("edtValor"))->setText(QStringLiteral("100"));
    page->findChild<QLineEdit *>(QStringLiteral("edtParcelas"))->setText(count);
    return page;
}

// Pastes through the clipboard and Ctrl+V so that the box's own paste handling applies, replacing
// whatever the box held.
void paste(QLineEdit *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    // Waits because focus arrives through the event loop; without it the key press could reach
    // another widget.
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class ShellBadInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The Brazilian locale makes the comma the decimal separator for every test.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db = std::make_unique<TestDatabase>(QStringLiteral("badinput"));
    }

    void init()
    {
        // Each test starts from the same two clients, client 1 with every column filled and client
        // 2 with only a name, and no installments.
        m_db->runScript(QStringLiteral(
            "DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
            "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF, COMPLEMENTO, CEP) "
            "VALUES (1, 'ANA', '123.456.789-09', 'RUA A', '10', 'RECIFE', 'PE', 'APTO 1', '50000-000');\n"
            "INSERT INTO CLIENTES (ID, NOME) VALUES (2, 'BRUNO');\n"));
        // Each test gets a fresh form, and cleanup destroys it before the next init.
        m_form = std::make_unique<Form2>(m_db->settings());
    }

    void cleanup() { m_form.reset(); }
    // cleanup resets m_form before cleanupTestCase resets m_db, so the form never outlives the
    // database.
    void cleanupTestCase() { m_db.reset(); }

    void clientBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        const QStringList columns{QStringLiteral("NOME"), QStringLiteral("ID"), QStringLiteral("CPF_CNPJ"),
                                  QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"),
                                  QStringLiteral("CEP"), QStringLiteral("CIDADE"), QStringLiteral("UF")};
        // The box names DBEdit1 to DBEdit9 follow this list's order, not kClientColumns, so each
        // box is paired with its column here.
        for (int i = 0; i < columns.size(); ++i)
            for (const AwkwardText &awkward : awkwardTexts())
                QTest::addRow("%s, %s", qPrintable(columns[i]), awkward.name)
                    << QStringLiteral("DBEdit%1").arg(i + 1) << columns[i] << awkward.text;
    }

    void clientBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, text);
        Form2 &form = *m_form;
        form.PageControl1()->setCurrentWidget(form.TabSheet2());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QStringList before = everything(*m_db);

        auto *edit = form.TabSheet2()->findChild<QLineEdit *>(box);
        // Checked before pasting, since a QLineEdit cuts a paste to its maximum length.
        const bool fits = text.size() <= edit->maxLength();
        // The box may refuse the paste itself, or the post may.
        DialogAnswerer answer(DialogAnswerer::pressButton(kOk), 2000);
        paste(edit, text);
        auto *navigator = form.TabSheet2()->findChild<DBNavigator *>(QStringLiteral("DBNavigator1"));
        QTest::mouseClick(navigator->button(DBNavigator::Button::Post), Qt::LeftButton);

        // Any message box counts as a refusal: it must be an error with text, and the database
        // must be unchanged.
        if (answer.count() > 0) {
            QCOMPARE(answer.seen().icon, QMessageBox::Critical);
            QVERIFY(!answer.seen().text.isEmpty());
            QCOMPARE(everything(*m_db), before);
            return;
        }
        // The ID column is read as an integer and the others as strings of up to 60 characters.
        const auto stored = m_db->rows(QStringLiteral("select %1 from CLIENTES where ID = 1").arg(column),
                                       {column == QStringLiteral("ID") ? FieldDef::integer(column)
                                                                       : FieldDef::string(column, 60)});
        QCOMPARE(stored.size(), 1);
        // A paste longer than the field is refused with a word above, never cut to fit.
        QVERIFY2(fits, "a paste longer than the box's field was taken without a word");
        // Compared as text, so a paste into ID counts as stored only if the integer reads back as
        // the pasted text.
        QCOMPARE(stored.first().value(0).toString(), text);
        // The other columns and rows are as they were.
        const QStringList after = everything(*m_db);
        // The first row is client 1, the edited one, so every other row must match exactly.
        QCOMPARE(after.mid(1), before.mid(1));
        QStringList firstBefore = before.first().split(u'|');
        QStringList firstAfter = after.first().split(u'|');
        const qsizetype edited = kClientColumns.indexOf(column);
        // Removing the edited column from both versions of client 1 leaves the columns that must
        // not change.
        firstBefore.removeAt(edited);
        firstAfter.removeAt(edited);
        QCOMPARE(firstAfter, firstBefore);
    }

    void generationBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        for (const char *box : {"edtDescricao", "edtValor", "edtParcelas"})
            for (const AwkwardText &awkward : awkwardTexts())
                QTest::addRow("%s, %s", box, awkward.name) << QString::fromLatin1(box) << awkward.text;
    }

    void generationBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        Form2 &form = *m_form;
        // With one installment, a stored description gets the suffix " - Parc.: 1 de 1".
        QWidget *page = showGenerationTab(form, QStringLiteral("1"));
        const QStringList before = everything(*m_db);

        auto *edit = page->findChild<QLineEdit *>(box);
        DialogAnswerer answer(DialogAnswerer::pressButton(kOk), 2000);
        paste(edit, text);
        // Taken after the paste, because the box may change what was pasted, as the upper-case
        // check below expects.
        const QString shown = edit->text();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnGerar")), Qt::LeftButton);

        // A message box must appear either way: an error refuses the text, and any other box
        // confirms the series.
        QVERIFY(answer.count() > 0);
        if (answer.seen().icon == QMessageBox::Critical) {
            QVERIFY(!answer.seen().text.isEmpty());
            QCOMPARE(everything(*m_db), before);
            return;
        }
        // Only a description can be stored: it goes in as the box shows it (in capitals).
        QCOMPARE(box, QStringLiteral("edtDescricao"));
        // The box may change only the case of the pasted text.
        QCOMPARE(shown, text.toUpper());
        const auto stored = m_db->rows(QStringLiteral("select DESCRICAO from PARCELAS"),
                                       {FieldDef::string(QStringLiteral("DESCRICAO"), 80)});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().value(0).toString(), shown + QStringLiteral(" - Parc.: 1 de 1"));
    }

    void installmentCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        const char *const columns[] = {"IDCLIENTE", "VALOR", "DATA", "NPARCELAS", "DESCRICAO", "DATA_PAGTO",
                                       "VALOR_PAGTO"};
        // The column index is the grid column, in the order of the names listed here.
        for (int column = 0; column < int(std::size(columns)); ++column)
            for (const AwkwardText &awkward : awkwardTexts())
                QTest::addRow("%s, %s", columns[column], awkward.name) << column << awkward.text;
    }

    void installmentCells()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        Form2 &form = *m_form;
        // Two installments give the grid a second row to move to, which the post below relies on.
        QWidget *page = showGenerationTab(form, QStringLiteral("2"));
        {
            // The confirmation after generating is answered before the cell test begins.
            DialogAnswerer generated(DialogAnswerer::pressButton(kOk));
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnGerar")), Qt::LeftButton);
            QVERIFY(generated.answered());
        }
        // A window manager would give the window its activation back when the message closes.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QStringList before = everything(*m_db);
        QCOMPARE(before.size(), 4); // two clients, two installments

        auto *grid = page->findChild<DBGrid *>(QStringLiteral("DBGrid1"));
        // Clicks the first row's cell in the chosen column, and F2 then opens its editor.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(0, column).center());
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(grid->isEditorVisible());
        DialogAnswerer answer(DialogAnswerer::pressButton(kOk), 2000);
        paste(grid->cellEditor(), text);
        if (answer.count() > 0) {
            // Refused as it was pasted, with the editor left as it was.
            QCOMPARE(answer.seen().icon, QMessageBox::Critical);
            QVERIFY(!answer.seen().text.isEmpty());
            QCOMPARE(everything(*m_db), before);
            return;
        }
        const QString shown = grid->cellEditor()->text();
        // A paste is taken only if the editor shows it whole; a cut paste fills the editor's
        // maximum length with the start of the text.
        const bool taken = shown == text;
        const bool cut = !taken && shown.size() == grid->cellEditor()->maxLength() && text.startsWith(shown);
        // Enter leaves the cell, moving to the next row posts the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Down is pressed only when Enter brought up no message box.
        if (answer.count() == 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

        if (answer.count() > 0) {
            QCOMPARE(answer.seen().icon, QMessageBox::Critical);
            QVERIFY(!answer.seen().text.isEmpty());
            QCOMPARE(everything(*m_db), before);
            return;
        }
        if (!taken) {
            // The cell took none of it (a number or date cell takes only what it can read).
            QVERIFY2(!cut, "a paste longer than the cell's field was cut to fit without a word");
            QCOMPARE(everything(*m_db), before);
            return;
        }
        // Only a description can be stored: exactly as pasted, and nothing else changes.
        QCOMPARE(column, 4);
        QStringList expected = before;
        // Index 2 is the first installment, after the two client rows, and its field 4 is
        // DESCRICAO.
        QStringList first = expected[2].split(u'|');
        first[4] = text;
        expected[2] = first.join(u'|');
        QCOMPARE(everything(*m_db), expected);
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Form2> m_form;
};

int main(int argc, char *argv[])
{
    QuelpoApplication application(argc, argv);
    // Keeps the application running when a form closes between tests.
    QApplication::setQuitOnLastWindowClosed(false);
    ShellBadInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_badinput.moc"
