// The database server going away while the program works: the error box says what the server's
// client library said, the program goes on running, what was stored before the outage is all
// there exactly once when the server is back, and an edit that could not be stored stays on
// screen. The server is the test's own, so the other tests never see the outage.
#include "data/Connection.h"
#include "data/DataSet.h"
#include "data/FieldDef.h"
#include "dbcontrols/DBNavigator.h"
#include "shell/Dialogs.h"
#include "shell/Form2.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"
#include "support/OwnServer.h"
#include "support/TestDatabase.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

const QString kOk = QStringLiteral("OK");

// What the client library says at the first call after the server went.
const QString kLostServer = QStringLiteral("[FireDAC][Phys][FB]Error reading data from the connection.");

} // namespace

class ShellOutageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_server = std::make_unique<OwnServer>();
        m_db = std::make_unique<TestDatabase>(QStringLiteral("outage"), m_server->port());
    }

    void init()
    {
        m_db->runScript(QStringLiteral(
            "DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n"
            "INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ) VALUES (1, 'ANA SOUZA', '123.456.789-09');\n"));
        m_form = std::make_unique<Form2>(m_db->settings());
    }

    void cleanup()
    {
        m_form.reset();
        // Each case ends with the server back, for the next case and for dropping the database.
        m_server->start();
        m_db->reattach();
    }

    void cleanupTestCase()
    {
        m_db.reset();
        m_server.reset();
    }

    void seriesCutByOutageKeepsStoredPartOnce()
    {
        Form2 &form = *m_form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *page = form.TabSheet1();
        page->findChild<QLineEdit *>(QStringLiteral("edtDescricao"))->setText(QStringLiteral("MENSALIDADE"));
        page->findChild<QLineEdit *>(QStringLiteral("edtValor"))->setText(QStringLiteral("1000"));
        page->findChild<QLineEdit *>(QStringLiteral("edtParcelas"))->setText(QStringLiteral("500"));
        page->findChild<QDateTimeEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 1, 31));

        // The server goes after some forty calls have been stored, between two calls of the series.
        int calls = 0;
        const auto outage = connect(&form.database().FDConexao(), &Connection::busyEnded, this, [&] {
            if (++calls == 40)
                m_server->kill();
        });
        {
            DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnGerar")), Qt::LeftButton);
            QVERIFY(answer.answered());
            QCOMPARE(answer.seen().icon, QMessageBox::Critical);
            QCOMPARE(answer.seen().text, kLostServer);
        }
        disconnect(outage);
        QVERIFY(calls >= 40);

        // Still running: the window answers, the tabs switch.
        QVERIFY(form.isVisible());
        form.PageControl1()->setCurrentWidget(form.TabSheet3());
        QTRY_VERIFY(form.TabSheet3()->isVisible());

        m_server->start();
        m_db->reattach();
        const auto numbers = m_db->rows(
            QStringLiteral("select NPARCELAS from PARCELAS order by NPARCELAS"), {FieldDef::integer(QStringLiteral("NPARCELAS"))});
        QVERIFY(numbers.size() > 0);
        QVERIFY(numbers.size() < 500);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers[i].value(0).toInt(), i + 1);
    }

    void editPostedWhileServerIsGoneStaysOnScreen()
    {
        Form2 &form = *m_form;
        form.PageControl1()->setCurrentWidget(form.TabSheet2());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *name = form.TabSheet2()->findChild<QLineEdit *>(QStringLiteral("DBEdit1"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("ANA SOUZA"));
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("ANA SOUZA LIMA"));

        m_server->kill();
        auto *navigator = form.TabSheet2()->findChild<DBNavigator *>(QStringLiteral("DBNavigator1"));
        QVERIFY(navigator);
        {
            DialogAnswerer answer(DialogAnswerer::pressButton(kOk));
            QTest::mouseClick(navigator->button(DBNavigator::Button::Post), Qt::LeftButton);
            QVERIFY(answer.answered());
            QCOMPARE(answer.seen().icon, QMessageBox::Critical);
            QCOMPARE(answer.seen().text, kLostServer);
        }
        // Refused, not lost: the record is still being edited and shows what was typed.
        DataSet &clients = form.database().queryClientes();
        QVERIFY(clients.isEditing());
        QCOMPARE(name->text(), QStringLiteral("ANA SOUZA LIMA"));
        QCOMPARE(clients.fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("ANA SOUZA LIMA"));

        // Nothing reached the database.
        m_server->start();
        m_db->reattach();
        const auto rows = m_db->rows(QStringLiteral("select NOME from CLIENTES"), {FieldDef::string(QStringLiteral("NOME"), 60)});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(0).toString(), QStringLiteral("ANA SOUZA"));
    }

private:
    std::unique_ptr<OwnServer> m_server;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Form2> m_form;
};

int main(int argc, char *argv[])
{
    QuelpoApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ShellOutageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_outage.moc"
