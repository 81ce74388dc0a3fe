// The client records tab on a real database: its layout, and keeping client records with its
// boxes and navigator as a user does: adding one without and with a code, renaming and moving
// on, and a code already in use.
#include "clients/ClientsTab.h"
#include "data/BookletDatabase.h"
#include "dbcontrols/DBEdit.h"
#include "dbcontrols/DBNavigator.h"
#include "shell/Dialogs.h"
#include "shell/Form2.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

using Button = DBNavigator::Button;

// Run before each test, so every test starts with the same three clients, IDs 1 to 3. PARCELAS is
// emptied before CLIENTES.
const QString kThreeClients = QStringLiteral(
    "DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
    "INSERT INTO CLIENTES (ID, NOME, CIDADE, UF) VALUES (1, 'BRUNO', 'Recife', 'PE');\n"
    "INSERT INTO CLIENTES (ID, NOME, CIDADE, UF) VALUES (2, 'ANA', 'Natal', 'RN');\n"
    "INSERT INTO CLIENTES (ID, NOME, CIDADE, UF) VALUES (3, 'CARLA', 'Olinda', 'PE');\n");

// Column definitions in the order that select * returns them, used to read rows back. The expected
// row in aNewClientNeedsItsCode follows the same order, with CIDADE sixth.
QList<FieldDef> clientColumns()
{
    return {FieldDef::integer(QStringLiteral("ID")),          FieldDef::string(QStringLiteral("NOME"), 60),
            FieldDef::string(QStringLiteral("CPF_CNPJ"), 20), FieldDef::string(QStringLiteral("ENDERECO"), 50),
            FieldDef::string(QStringLiteral("NUMERO"), 5),    FieldDef::string(QStringLiteral("CIDADE"), 30),
            FieldDef::string(QStringLiteral("UF"), 2),        FieldDef::string(QStringLiteral("COMPLEMENTO"), 20),
            FieldDef::string(QStringLiteral("CEP"), 10)};
}

} // namespace

class tst_clientstab : public QObject
{
    Q_OBJECT

private:
    // Database for the whole test case, created in initTestCase and reset in cleanupTestCase.
    std::unique_ptr<TestDatabase> m_db;
    // Data layer for one test, made again by build and dropped by cleanup.
    std::unique_ptr<BookletDatabase> m_data;
    // Page holding the tab, sized as the form's page, remade by build and dropped first by
    // cleanup.
    std::unique_ptr<QWidget> m_page;
    // Set by build to the tab made on m_page; the helpers below read it only after build.
    ClientsTab *m_tab = nullptr;

    // The clients data set, whose state the tests check after each save.
    DataSet &clients() { return m_data->queryClientes(); }
    // Boxes are numbered as in boxesAndLabels: 1 is NOME and 2 is ID.
    DBEdit *nameBox() const { return m_tab->box(1); }
    DBEdit *codeBox() const { return m_tab->box(2); }

    // Drops the page before the data, so the tab never outlives the data source it was given. It
    // then makes both again over the same database and waits for the window to become active,
    // because the typing helpers need keyboard focus.
    void build()
    {
        m_page.reset();
        m_data.reset();
        m_data = std::make_unique<BookletDatabase>(m_db->settings());
        m_page = std::make_unique<QWidget>();
        m_page->resize(849, 597);
        m_tab = new ClientsTab(*m_page, m_data->DSClientes());
        m_page->show();
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    }

    // Clicks the navigator's real button, so the tab handles the click just as it would a user's.
    void click(Button which)
    {
        QTest::mouseClick(m_tab->DBNavigator1()->button(which), Qt::LeftButton);
    }

    // Types at the cursor after focusing, so the text is added to what the box holds: "ANA" plus "
    // MARIA" gives "ANA MARIA".
    void typeInto(DBEdit *box, const QString &text)
    {
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, text);
    }

    // Selects the whole text first, so the typed text replaces it, as when a code is written over.
    void typeOver(DBEdit *box, const QString &text)
    {
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        box->selectAll();
        QTest::keyClicks(box, text);
    }

private Q_SLOTS:
    void initTestCase() { m_db = std::make_unique<TestDatabase>(QStringLiteral("clientstab")); }
    void init()
    {
        // Restores the three clients before each test, because tests insert and rename rows.
        m_db->runScript(kThreeClients);
        build();
    }
    void cleanup()
    {
        // Same order as build: the page goes before the data it is bound to.
        m_page.reset();
        m_data.reset();
    }
    void cleanupTestCase() { m_db.reset(); }

    // Each row gives the box number, its bound field, its geometry and length limit, then its
    // caption's geometry and text.
    void boxesAndLabels_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QString>("labelText");
        // No limit on the code box: the line edit's own ceiling.
        QTest::newRow("name") << 1 << "NOME" << QRect(24, 91, 281, 21) << 60 << QRect(24, 72, 31, 13) << "Nome:";
        // 32767 is the line edit's default limit.
        QTest::newRow("code") << 2 << "ID" << QRect(24, 35, 57, 21) << 32767 << QRect(24, 16, 37, 13) << "Código:";
        QTest::newRow("tax number") << 3 << "CPF_CNPJ" << QRect(336, 91, 145, 21) << 20 << QRect(336, 72, 52, 13)
                                    << "CPF/CNPJ:";
        QTest::newRow("address") << 4 << "ENDERECO" << QRect(24, 163, 281, 21) << 50 << QRect(24, 144, 49, 13)
                                 << "Endereço:";
        QTest::newRow("number") << 5 << "NUMERO" << QRect(328, 163, 69, 21) << 5 << QRect(328, 144, 41, 13)
                                << "Número:";
        QTest::newRow("complement") << 6 << "COMPLEMENTO" << QRect(432, 163, 105, 21) << 20
                                    << QRect(432, 144, 69, 13) << "Complemento:";
        QTest::newRow("postcode") << 7 << "CEP" << QRect(592, 163, 89, 21) << 10 << QRect(592, 144, 23, 13) << "CEP:";
        QTest::newRow("city") << 8 << "CIDADE" << QRect(24, 243, 177, 21) << 30 << QRect(24, 224, 37, 13) << "Cidade:";
        QTest::newRow("state, no colon") << 9 << "UF" << QRect(232, 243, 30, 21) << 2 << QRect(232, 224, 13, 13)
                                         << "UF";
    }

    void boxesAndLabels()
    {
        QFETCH(int, n);
        QFETCH(QString, field);
        QFETCH(QRect, box);
        QFETCH(int, maxLength);
        QFETCH(QRect, label);
        QFETCH(QString, labelText);
        DBEdit *edit = m_page->findChild<DBEdit *>(QStringLiteral("DBEdit%1").arg(n));
        QVERIFY(edit);
        QCOMPARE(edit, m_tab->box(n));
        QCOMPARE(edit->parentWidget(), m_page.get());
        QCOMPARE(edit->field().name(), field);
        QCOMPARE(edit->geometry(), box);
        QCOMPARE(edit->maxLength(), maxLength);
        // Only the code box is right-aligned.
        const Qt::Alignment alignment = n == 2 ? Qt::AlignRight : Qt::AlignLeft;
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, alignment);

        QLabel *caption = m_page->findChild<QLabel *>(QStringLiteral("Label%1").arg(n));
        QVERIFY(caption);
        // A caption grows to its text where the stand-in font is wider than Tahoma.
        QCOMPARE(caption->pos(), label.topLeft());
        QCOMPARE(caption->height(), label.height());
        QVERIFY(caption->width() >= label.width());
        QVERIFY(caption->width() >= caption->sizeHint().width());
        QCOMPARE(caption->text(), labelText);
        QCOMPARE(caption->buddy(), edit);
        // Without an access key the label gives no shortcut to its box.
        QVERIFY(!caption->text().contains(QLatin1Char('&')));
    }

    void tabGoesFromTheNameBoxToTheStateBox()
    {
        // Starts on the name box and records the focus after each of kBoxCount Tab presses, so the
        // list ends one box past the last.
        QList<QWidget *> order{m_tab->box(1)};
        m_tab->box(1)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_tab->box(1));
        for (int i = 0; i < ClientsTab::kBoxCount; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        QList<QWidget *> expected;
        for (int n = 1; n <= ClientsTab::kBoxCount; ++n)
            expected << m_tab->box(n);
        expected << m_tab->box(1); // round again: the navigator is never reached
        QCOMPARE(order, expected);
    }

    void sitsOnTheMainWindowsSecondPage()
    {
        // Drops this test's own page and data, so the only boxes left are the main window's.
        cleanup();
        Form2 window(m_db->settings());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *name = window.TabSheet2()->findChild<DBEdit *>(QStringLiteral("DBEdit1"));
        QVERIFY(name);
        QCOMPARE(name->parentWidget(), window.TabSheet2());
        // The name box is bound to the main window's own clients query.
        QCOMPARE(&name->dataSet(), &window.database().queryClientes());

        // From the tab strip, Tab enters the page at the name box.
        window.PageControl1()->setCurrentWidget(window.TabSheet2());
        window.PageControl1()->tabBar()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window.PageControl1()->tabBar());
        QTest::keyClick(window.PageControl1()->tabBar(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), name);
    }

    // The refusal must hold whether the user leaves by clicking the tab strip or by Ctrl+Tab.
    void aBadCodeKeepsTheUserOnThePage_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("clicking the tab") << false;
        QTest::newRow("Ctrl+Tab") << true;
    }
    void aBadCodeKeepsTheUserOnThePage()
    {
        QFETCH(bool, byKeyboard);
        cleanup();
        Form2 window(m_db->settings());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTabWidget *pages = window.PageControl1();
        pages->setCurrentWidget(window.TabSheet2());
        auto *code = window.TabSheet2()->findChild<DBEdit *>(QStringLiteral("DBEdit2"));
        code->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), code);
        code->selectAll();
        // A lone minus sign is not a valid integer for the ID field.
        QTest::keyClicks(code, QStringLiteral("-"));

        {
            // The answerer lives only in this block, so it answers just the refusal from the first
            // attempt to leave.
            DialogAnswerer refusal(DialogAnswerer::pressButton(QStringLiteral("OK")));
            if (byKeyboard)
                QTest::keyClick(code, Qt::Key_Tab, Qt::ControlModifier);
            else
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
            QVERIFY(refusal.answered());
            QCOMPARE(refusal.seen().text, QStringLiteral("'-' is not a valid integer value for field 'ID'"));
        }
        // After the refusal the window stays on the clients page, with focus and the typed text
        // kept in the code box.
        QCOMPARE(pages->currentWidget(), window.TabSheet2());
        QCOMPARE(window.focusWidget(), code);
        QCOMPARE(code->text(), QStringLiteral("-"));

        // Put right, the box lets the user go; the record stays in editing, unsaved. (The
        // offscreen platform does not give the window its activation back after the box.)
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), code);
        code->selectAll();
        // "9" is valid; the second attempt goes to tab 2, so a change of page shows that leaving
        // was allowed.
        QTest::keyClicks(code, QStringLiteral("9"));
        if (byKeyboard)
            QTest::keyClick(code, Qt::Key_Tab, Qt::ControlModifier);
        else
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(2).center());
        QVERIFY(pages->currentWidget() != window.TabSheet2());
        // Leaving the page does not post: the data set is still editing with ID 9, and the table
        // has no row with that ID.
        QCOMPARE(window.database().queryClientes().state(), DataSet::State::Edit);
        QCOMPARE(window.database().queryClientes().fieldByName(QStringLiteral("ID")).value(), QVariant(9));
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 9")), 0);
    }

    void navigatorBar()
    {
        const DBNavigator *navigator = m_tab->DBNavigator1();
        QCOMPARE(navigator->objectName(), QStringLiteral("DBNavigator1"));
        QCOMPARE(navigator->geometry(), QRect(24, 320, 570, 65));
        const QStringList hints{
            QStringLiteral("Primeiro Registro"), QStringLiteral("Registro Anterior"),
            QStringLiteral("Próximo Registro"),  QStringLiteral("Último Registro"),
            QStringLiteral("Incluir Registro"),  QStringLiteral("Excluir Registro"),
            QStringLiteral("Editar Registro"),   QStringLiteral("Gravar Registro"),
            QStringLiteral("Cancela Editar"),    QStringLiteral("Atualiza Dados"),
        };
        // Buttons are taken by index, so the hints must follow the navigator's button order.
        for (int i = 0; i < DBNavigator::kButtonCount; ++i)
            QCOMPARE(navigator->button(Button(i))->toolTip(), hints[i]);
    }

    // A new client needs its code: saving without one, by the post button or by moving on, is
    // refused and sends the user to the code box; once the code is typed, the record is stored
    // with only the columns that were typed.
    void aNewClientNeedsItsCode_data()
    {
        QTest::addColumn<Button>("save");
        QTest::newRow("post") << Button::Post;
        QTest::newRow("next") << Button::Next;
    }

    void aNewClientNeedsItsCode()
    {
        QFETCH(Button, save);
        // A default shows whether the INSERT named a column that nobody typed into.
        m_db->runScript(QStringLiteral("ALTER TABLE CLIENTES ALTER CIDADE SET DEFAULT 'PADRAO';"));
        // build opens fresh data objects on the altered table; the scope guard drops the default
        // even when a failed check ends the test early.
        build();
        const auto dropDefault = qScopeGuard([this] {
            m_db->runScript(QStringLiteral("ALTER TABLE CLIENTES ALTER CIDADE DROP DEFAULT;"));
        });

        // Insert starts an empty record, and only the name is typed.
        click(Button::Insert);
        typeInto(nameBox(), QStringLiteral("DORA"));
        DialogAnswerer refusal(DialogAnswerer::pressButton(QStringLiteral("OK")));
        // Both save paths must show the same critical message, move focus to the code box and keep
        // the record in Insert with its name. No row is stored.
        click(save);
        QVERIFY(refusal.answered());
        QCOMPARE(refusal.seen().text, QStringLiteral("Field 'ID' must have a value."));
        QCOMPARE(refusal.seen().caption, currentApplicationTitle());
        QCOMPARE(refusal.seen().icon, QMessageBox::Critical);
        QCOMPARE(m_page->focusWidget(), codeBox());
        QCOMPARE(clients().state(), DataSet::State::Insert);
        QCOMPARE(nameBox()->text(), QStringLiteral("DORA"));
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES")), 3);

        // The window is activated again after the message box before the focus is awaited and the
        // code typed.
        m_page->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), codeBox());
        QTest::keyClicks(codeBox(), QStringLiteral("7"));
        click(save);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        const auto rows = m_db->rows(QStringLiteral("select * from CLIENTES where ID = 7"), clientColumns());
        QCOMPARE(rows.size(), 1);
        // Only ID and NOME were typed. CIDADE holds the table default PADRAO, which shows that the
        // INSERT left that column out, and every other column is null.
        const QList<QVariant> expected{7, QStringLiteral("DORA"), QVariant(), QVariant(), QVariant(),
                                       QStringLiteral("PADRAO"), QVariant(), QVariant(), QVariant()};
        QCOMPARE(rows[0], expected);
    }

    void renamingAndMovingOnSavesTheName()
    {
        // The tab opens on ANA, ID 2, and the records run ANA, BRUNO, CARLA, so Next lands on
        // BRUNO once the rename is saved.
        typeInto(nameBox(), QStringLiteral(" MARIA"));
        QCOMPARE(nameBox()->text(), QStringLiteral("ANA MARIA"));
        click(Button::Next);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and NOME = 'ANA MARIA'")), 1);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(nameBox()->text(), QStringLiteral("BRUNO"));
        QCOMPARE(QApplication::focusWidget(), nameBox());
    }

    // A click on a button of an inactive window may come before the window is active again
    // (some window managers hand the click on first); the typed name is saved all the same.
    void savingFromAnInactiveWindowTakesTheTypedText()
    {
        typeInto(nameBox(), QStringLiteral(" B"));
        // Another window takes activation, so the Post click reaches the navigator of an inactive
        // window.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        click(Button::Post);
        QCOMPARE(clients().state(), DataSet::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and NOME = 'ANA B'")), 1);
        // The box keeps the saved text instead of going back to the old name.
        QCOMPARE(nameBox()->text(), QStringLiteral("ANA B"));
    }

    // The server refuses a code that another client has; the record stays as the user left it,
    // still being edited, so that the code can be put right.
    void aCodeInUseIsRefused_data()
    {
        QTest::addColumn<Button>("start");
        QTest::addColumn<Button>("save");
        QTest::newRow("new client, post") << Button::Insert << Button::Post;
        QTest::newRow("new client, next") << Button::Insert << Button::Next;
        QTest::newRow("changed code, post") << Button::Edit << Button::Post;
        QTest::newRow("changed code, next") << Button::Edit << Button::Next;
    }

    void aCodeInUseIsRefused()
    {
        // Insert starts an empty record, while Edit changes ANA's code, ID 2. Either way the code
        // becomes 1, which BRUNO already has.
        QFETCH(Button, start);
        QFETCH(Button, save);
        click(start);
        typeOver(codeBox(), QStringLiteral("1"));
        typeInto(nameBox(), QStringLiteral("X"));
        // Kept so the check after the refusal compares with Insert or Edit, as the row requires.
        const DataSet::State editing = clients().state();

        DialogAnswerer refusal(DialogAnswerer::pressButton(QStringLiteral("OK")));
        click(save);
        QVERIFY(refusal.answered());
        const QString text = refusal.seen().text;
        // Only the start and end of the server's message are fixed; the constraint name between
        // them is not checked.
        QVERIFY2(text.startsWith(QStringLiteral(
                     "[FireDAC][Phys][FB]violation of PRIMARY or UNIQUE KEY constraint ")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" on table \"CLIENTES\"\n-Problematic key value is (\"ID\" = 1)")),
                 qPrintable(text));

        // The record keeps its state and typed code, and Post stays enabled so the code can be put
        // right. The table still has three rows, with BRUNO as 1 and ANA unchanged as 2.
        QCOMPARE(clients().state(), editing);
        QCOMPARE(codeBox()->text(), QStringLiteral("1"));
        QVERIFY(m_tab->DBNavigator1()->button(Button::Post)->isEnabled());
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES")), 3);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 1 and NOME = 'BRUNO'")), 1);
        QCOMPARE(m_db->count(QStringLiteral("CLIENTES where ID = 2 and NOME = 'ANA'")), 1);
    }
};

QTEST_MAIN(tst_clientstab)
#include "tst_clientstab.moc"
