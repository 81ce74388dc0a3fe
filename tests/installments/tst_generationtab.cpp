// The generation tab's controls: where they stand, what they say, the order Tab visits them,
// the description's capitals, the first due date's time of day, the tool buttons' pictures, the
// shading of every second row of the list, and the tab in the main window.
#include "GenerationTabFixture.h"

#include "data/DataSet.h"
#include "dbcontrols/DBGrid.h"
#include "dbcontrols/DBLookupComboBox.h"
#include "installments/ButtonPicture.h"
#include "installments/RowShading.h"
#include "installments/UpperCaseEdit.h"
#include "shell/Form2.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// Types `text` into `widget` one key at a time, as a keyboard would send it.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Each test function gets a freshly built generation tab through init(), while one TestDatabase
// holding clients 1 (BRUNO) and 2 (ANA) lasts the whole case; only the PARCELAS table is emptied
// between functions.
class tst_generationtab : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and destroyed last in cleanupTestCase, after the fixture that
    // was built from its settings.
    std::unique_ptr<TestDatabase> m_db;
    // Replaced before every test function by rebuild();
    // mainWindowSelectsClient1EachTimeTheTabShows empties it, after which tab(), page() and list()
    // must not be called.
    std::unique_ptr<GenerationTabFixture> m_fixture;

    // These accessors dereference the current fixture, so they are valid only between rebuild()
    // and the next reset.
    GenerationTab &tab() { return *m_fixture->tab; }
    QWidget &page() { return m_fixture->page; }
    // The installment query of the fixture's database, the records the grid DBGrid1 shows.
    DataSet &list() { return m_fixture->database.queryParcelas(); }

    // Rebuilds the tab from scratch; firstDueDateStartsOn20October2017InTheShortDateFormat also
    // calls it to pick up a changed default locale.
    void rebuild()
    {
        // The old fixture is destroyed before the new one is made, so two tabs never stand at once
        // against the same database.
        m_fixture.reset();
        m_fixture = std::make_unique<GenerationTabFixture>(m_db->settings());
        // Replays the tab's show event, which chooses client 1; startingState and the grid test
        // rely on that choice.
        tab().TabSheet1Show();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The preview that the print button opens keeps its placement in the test's own folder.
        QStandardPaths::setTestModeEnabled(true);
        // The Brazilian default gives the comma in "120,00" and the day-first "20/10/2017" that
        // the tests expect.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db = std::make_unique<TestDatabase>(QStringLiteral("generationtab"));
        // Inserted once for the whole case; clients.first() later lands on ANA, so the client
        // query's first record is not the lowest ID.
        m_db->runScript(QStringLiteral(
            "INSERT INTO CLIENTES (ID, NOME) VALUES (1, 'BRUNO');\n"
            "INSERT INTO CLIENTES (ID, NOME) VALUES (2, 'ANA');\n"));
    }

    void init()
    {
        // Clients are kept, but every test function starts with no installments.
        m_db->runScript(QStringLiteral("DELETE FROM PARCELAS;"));
        rebuild();
    }

    // The fixture goes before the database it was opened against.
    void cleanupTestCase()
    {
        m_fixture.reset();
        m_db.reset();
    }

    // Each row names a control by its object name, with its exact geometry in pixels and its
    // expected text; an empty text means the text is not checked or is expected empty.
    void controlsStandWhereTheyBelongWithTheirTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");

        QTest::newRow("person selector") << QStringLiteral("DBLookupComboBox1") << QRect(24, 40, 393, 21) << QString();
        QTest::newRow("total") << QStringLiteral("edtValor") << QRect(24, 152, 132, 21) << QStringLiteral("120,00");
        QTest::newRow("count") << QStringLiteral("edtParcelas") << QRect(184, 152, 86, 21) << QStringLiteral("1");
        QTest::newRow("generate") << QStringLiteral("btnGerar") << QRect(429, 150, 113, 25) << QStringLiteral("Gerar Parcelas");
        QTest::newRow("description") << QStringLiteral("edtDescricao") << QRect(24, 96, 393, 21) << QString();
        QTest::newRow("grid") << QStringLiteral("DBGrid1") << QRect(24, 224, 809, 321) << QString();
        QTest::newRow("search") << QStringLiteral("btnBusca") << QRect(432, 36, 169, 25)
                                << QStringLiteral("Buscar Parcelas do Cliente");
        QTest::newRow("first due date") << QStringLiteral("DateTimePicker1") << QRect(312, 152, 105, 21) << QString();
        QTest::newRow("print") << QStringLiteral("btnImprimeCarne") << QRect(24, 551, 153, 43) << QStringLiteral("Imprime Carnê");
        QTest::newRow("remove") << QStringLiteral("btnExcluiParcelas") << QRect(656, 551, 177, 43)
                                << QStringLiteral("Excluir todas as Parcelas");
        QTest::newRow("selector's caption") << QStringLiteral("Label10") << QRect(24, 21, 215, 13)
                                            << QStringLiteral("Escolha a Pessoa para emissão das Parcelas:");
        QTest::newRow("description's caption") << QStringLiteral("Label11") << QRect(24, 77, 98, 13)
                                               << QStringLiteral("Descrição do Boleto:");
        QTest::newRow("total's caption") << QStringLiteral("Label12") << QRect(24, 133, 132, 13)
                                         << QStringLiteral("Valor Total a ser parcelado:");
        QTest::newRow("count's caption") << QStringLiteral("Label13") << QRect(184, 133, 86, 13)
                                         << QStringLiteral("Total de Parcelas:");
        QTest::newRow("date's caption") << QStringLiteral("Label15") << QRect(312, 133, 92, 13)
                                        << QStringLiteral("Data do 1º Vencto:");
        QTest::newRow("grid's caption") << QStringLiteral("Label14") << QRect(24, 203, 180, 13)
                                        << QStringLiteral("Total de parcela da pessoa escolhida:");
    }

    // Controls are found by object name and must sit directly on the page, not inside a nested
    // container.
    void controlsStandWhereTheyBelongWithTheirTexts()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        auto *control = page().findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), &page());
        // Labels may be wider than designed, so only their position and height are exact.
        if (qobject_cast<QLabel *>(control)) {
            // A label grows to its text where the stand-in font is wider than Tahoma.
            QCOMPARE(control->pos(), geometry.topLeft());
            QCOMPARE(control->height(), geometry.height());
            QVERIFY(control->width() >= geometry.width());
            // A label narrower than its size hint would clip its text.
            QVERIFY(control->width() >= control->sizeHint().width());
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
        // isVisible() is true only when the page itself is shown, so this also checks that the
        // fixture displays it.
        QVERIFY(control->isVisible());
        // A control that none of the three casts matches has its text column left unchecked.
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            QCOMPARE(edit->text(), text);
        else if (auto *button = qobject_cast<QPushButton *>(control))
            QCOMPARE(button->text(), text);
        else if (auto *label = qobject_cast<QLabel *>(control)) {
            QCOMPARE(label->text(), text);
            // Plain text and no buddy keep the captions from being read as markup or mnemonics.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->buddy(), nullptr);
        }
    }

    void startingState()
    {
        // Only the horizontal part of the alignment is compared; any vertical flag is masked away.
        QCOMPARE(tab().edtValor()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(tab().edtParcelas()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // The print button starts disabled, while the remove button starts enabled.
        QVERIFY(!tab().btnImprimeCarne()->isEnabled());
        QVERIFY(tab().btnExcluiParcelas()->isEnabled());
        QCOMPARE(tab().DBLookupComboBox1()->dropDownRows(), 20);
        // The show event chose client 1.
        QCOMPARE(tab().DBLookupComboBox1()->keyValue().toInt(), 1);
        QCOMPARE(tab().DBLookupComboBox1()->text(), QStringLiteral("BRUNO"));
        // Besides the combo box, the client query's own current record was moved to ID 1.
        QCOMPARE(m_fixture->database.queryClientes().fieldByName(QStringLiteral("ID")).value().toInt(), 1);
    }

    // Each Tab press must move focus to the next control in the list; the grid is the one link
    // checked backwards.
    void tabVisitsTheControlsInItsOwnOrder()
    {
        const QList<QWidget *> order = {tab().DBLookupComboBox1(), tab().edtValor(), tab().edtParcelas(),
                                        tab().btnGerar(), tab().edtDescricao(), tab().DBGrid1(),
                                        tab().btnBusca(), tab().DateTimePicker1()};
        page().activateWindow();
        // Key presses move focus only once the page's window is active.
        QVERIFY(QTest::qWaitForWindowActive(&page()));
        // The grid keeps Tab for moving between its cells; it is left with Shift+Tab backwards.
        for (int i = 0; i + 1 < order.size(); ++i) {
            // The grid's forward step is skipped because Tab stays inside the grid; the
            // grid-to-search link is checked below with Shift+Tab.
            if (order[i] == tab().DBGrid1())
                continue;
            order[i]->setFocus(Qt::TabFocusReason);
            // The key goes to whichever widget actually took the focus, which need not be order[i]
            // itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // On failure the message names the control whose Tab went to the wrong place.
            QVERIFY2(order[i + 1]->hasFocus(), qPrintable(order[i]->objectName()));
        }
        tab().btnBusca()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(tab().DBGrid1()->hasFocus());

        // The tool buttons are never reached.
        QCOMPARE(tab().btnImprimeCarne()->focusPolicy(), Qt::NoFocus);
        // With NoFocus, neither tool button can be reached by Tab or take focus by clicking.
        QCOMPARE(tab().btnExcluiParcelas()->focusPolicy(), Qt::NoFocus);
    }

    // Each typed text must come out with its letters capitalised and with as many characters as
    // were typed.
    void descriptionTurnsTypedLettersToCapitals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain letters") << QStringLiteral("mensalidade") << QStringLiteral("MENSALIDADE");
        QTest::newRow("accented letters") << QStringLiteral("ação é ü ÿ") << QStringLiteral("AÇÃO É Ü Ÿ");
        QTest::newRow("digits and signs kept") << QStringLiteral("parc. 1/2 - r$ 3,50") << QStringLiteral("PARC. 1/2 - R$ 3,50");
        // The capital keeps one character for each typed one, so ß stays ß rather than growing the
        // text.
        QTest::newRow("sharp s has no single capital") << QStringLiteral("straße") << QStringLiteral("STRAßE");
        // Its capital would be the Greek mu, which the database cannot store.
        QTest::newRow("micro sign") << QStringLiteral("5 µg") << QStringLiteral("5 µG");
    }

    void descriptionTurnsTypedLettersToCapitals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        UpperCaseEdit *edit = tab().edtDescricao();
        edit->setFocus();
        type(edit, typed);
        QCOMPARE(edit->text(), shown);
        // The cursor ends after the last character, so shown.size() also checks that no character
        // was added or dropped.
        QCOMPARE(edit->cursorPosition(), shown.size());
    }

    void typingInTheMiddleKeepsTheCursorAndTheUndo()
    {
        UpperCaseEdit *edit = tab().edtDescricao();
        edit->setFocus();
        type(edit, QStringLiteral("abc"));
        // The cursor goes between A and B, so ç is inserted in the middle of the text.
        edit->setCursorPosition(1);
        type(edit, QStringLiteral("ç"));
        QCOMPARE(edit->text(), QStringLiteral("AÇBC"));
        // After the insert the cursor stands right after the new Ç, at 2.
        QCOMPARE(edit->cursorPosition(), 2);
        // A single Ctrl+Z takes back only the Ç, leaving the text as it was before it.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("ABC"));
    }

    void pastedTextTurnsToCapitals()
    {
        UpperCaseEdit *edit = tab().edtDescricao();
        edit->setFocus();
        type(edit, QStringLiteral("xy"));
        edit->setCursorPosition(1);
        // The blanks at both ends must be kept: "X" plus " ÁGUA FRIA " (11 characters) plus "Y"
        // gives 13 characters, with the cursor at 1 + 11 = 12.
        QGuiApplication::clipboard()->setText(QStringLiteral(" água fria "));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("X ÁGUA FRIA Y"));
        QCOMPARE(edit->cursorPosition(), 12);

        // The context menu's Paste takes the same way in.
        edit->setCursorPosition(0);
        QGuiApplication::clipboard()->setText(QStringLiteral("são "));
        // Calling paste() directly takes the same route as the context menu; "são " goes in at 0,
        // leaving the cursor after its 4 characters.
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("SÃO X ÁGUA FRIA Y"));
        QCOMPARE(edit->cursorPosition(), 4);
    }

    void firstDueDateStartsOn20October2017InTheShortDateFormat()
    {
        QDateTimeEdit *picker = tab().DateTimePicker1();
        QCOMPARE(picker->dateTime().date(), QDate(2017, 10, 20));
        // The picker holds a time of day as well, though its text shows only the date.
        QCOMPARE(picker->dateTime().time(), QTime(6, 55, 33, 930));
        QCOMPARE(picker->text(), QStringLiteral("20/10/2017"));
        QVERIFY(picker->calendarPopup());

        // The Brazilian default is kept so it can be put back.
        const QLocale brazilian;
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        rebuild();
        // The locale is restored before any comparison, because a failing QCOMPARE returns early
        // and would otherwise leave en_US as the default for the tests that follow.
        QLocale::setDefault(brazilian);
        // The tab built under en_US uses its short form, month first with a two-digit year.
        QCOMPARE(tab().DateTimePicker1()->text(), QStringLiteral("10/20/17"));
        QCOMPARE(tab().DateTimePicker1()->time(), QTime(6, 55, 33, 930));
    }

    void changingTheDateKeepsTheTimeOfDay()
    {
        QDateTimeEdit *picker = tab().DateTimePicker1();
        picker->setFocus();
        // The day section: Up moves to the next day.
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(picker->dateTime(), QDateTime(QDate(2017, 10, 21), QTime(6, 55, 33, 930), Qt::UTC));

        // Typed over the selected day.
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, QStringLiteral("31"));
        QCOMPARE(picker->dateTime(), QDateTime(QDate(2017, 10, 31), QTime(6, 55, 33, 930), Qt::UTC));

        // Picked in the month calendar.
        QCalendarWidget *calendar = picker->calendarWidget();
        calendar->setSelectedDate(QDate(2025, 2, 28));
        // Return on the calendar's item view commits the selected date, as a click on a day would.
        QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Return);
        QCOMPARE(picker->dateTime(), QDateTime(QDate(2025, 2, 28), QTime(6, 55, 33, 930), Qt::UTC));
    }

    void toolButtonPicturesDropTheirGroundColour_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("print") << QStringLiteral(":/buttons/imprime-carne.png");
        QTest::newRow("remove") << QStringLiteral(":/buttons/exclui-parcelas.png");
    }

    // The stored picture is a 24 by 24 indexed image; the colour of its bottom-left pixel (0, 23)
    // is its ground.
    void toolButtonPicturesDropTheirGroundColour()
    {
        QFETCH(QString, path);
        const QImage stored(path);
        QCOMPARE(stored.size(), QSize(24, 24));
        QCOMPARE(stored.format(), QImage::Format_Indexed8);
        const QRgb ground = stored.pixel(0, 23);

        // buttonPicture must make each ground-coloured pixel fully transparent and leave every
        // other pixel opaque with its stored colour.
        const QImage picture = installments::buttonPicture(path);
        QCOMPARE(picture.size(), stored.size());
        int transparent = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const bool isGround = stored.pixel(x, y) == ground;
                QCOMPARE(qAlpha(picture.pixel(x, y)), isGround ? 0 : 255);
                if (!isGround)
                    QCOMPARE(picture.pixel(x, y), stored.pixel(x, y));
                // The bool adds 1 for each ground pixel and 0 otherwise.
                transparent += isGround;
            }
        }
        // Something is drawn, and the ground is more than the one corner.
        QVERIFY(transparent > 1 && transparent < 24 * 24);
    }

    void toolButtonsCarryTheirPictures()
    {
        // On each button, the icon drawn at 24 by 24 must be transparent in the ground corner,
        // which shows the button uses the converted picture.
        for (QPushButton *button : {tab().btnImprimeCarne(), tab().btnExcluiParcelas()}) {
            QCOMPARE(button->iconSize(), QSize(24, 24));
            const QImage shown = button->icon().pixmap(QSize(24, 24)).toImage();
            QCOMPARE(qAlpha(shown.pixel(0, 23)), 0);
        }
    }

    // Each row gives the number of installments, the current row counted from 0, whether a new
    // record is being inserted, and the expected shading of each grid row.
    void everySecondRowIsShadedButNotTheCurrentCell_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<QList<bool>>("shaded"); // each row's, leaving aside the current cell

        // The empty list's blank row counts as record 0.
        QTest::newRow("empty list") << 0 << 0 << false << QList<bool>{true};
        // The expectations match shading by even record number: records 1, 2 and 3 give false,
        // true, false, and the blank row's record 0 gives true.
        QTest::newRow("three rows, current on the first") << 3 << 0 << false << QList<bool>{false, true, false};
        QTest::newRow("three rows, current on the second") << 3 << 1 << false << QList<bool>{false, true, false};
        // Two records plus the row being inserted make three grid rows, none of them shaded.
        QTest::newRow("a new row being inserted") << 2 << 0 << true << QList<bool>{false, false, false};
    }

    void everySecondRowIsShadedButNotTheCurrentCell()
    {
        QFETCH(int, rows);
        QFETCH(int, currentRow);
        QFETCH(bool, inserting);
        QFETCH(QList<bool>, shaded);
        // Every installment belongs to client 1, and each gets a different NPARCELAS, 1 to rows.
        for (int i = 1; i <= rows; ++i) {
            m_db->runScript(QStringLiteral("INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS) "
                                           "VALUES (1, 1, '2020-01-01', %1);")
                                .arg(i));
        }
        // The search loads client 1's installments, since the show event chose that client.
        QTest::mouseClick(tab().btnBusca(), Qt::LeftButton);
        if (rows > 0)
            list().moveTo(currentRow + 1);
        if (inserting)
            list().insert();

        DBGrid *grid = tab().DBGrid1();
        // DESCRICAO, made the current column, is empty in every row, so no text covers the middle
        // of its cells; NPARCELAS holds one right-aligned digit, which leaves its left end bare.
        const int currentColumn = 4;
        const int otherColumn = 3;
        grid->setCurrentColumn(currentColumn);
        // The viewport is grabbed once, and every cell is sampled from that one image.
        const QImage image = grid->viewport()->grab().toImage();
        const QColor shade = installments::shadingColour();
        for (int row = 0; row < shaded.size(); ++row) {
            // Only the current row's cell in the current column drops the shade; the other column
            // is checked against the expected shading alone.
            const bool isCurrentRow = row == grid->currentRow();
            QCOMPARE(image.pixelColor(grid->cellRect(row, currentColumn).center()) == shade,
                     shaded[row] && !isCurrentRow);
            const QRect other = grid->cellRect(row, otherColumn);
            // Sampled 3 pixels in from the left edge, inside the cell but clear of the
            // right-aligned digit.
            QCOMPARE(image.pixelColor(QPoint(other.left() + 3, other.center().y())) == shade, shaded[row]);
        }
    }

    void mainWindowSelectsClient1EachTimeTheTabShows()
    {
        // The standalone tab is destroyed so the main window's tab is the only one open against
        // the database.
        m_fixture.reset();
        Form2 form(m_db->settings());
        auto *lookup = form.TabSheet1()->findChild<DBLookupComboBox *>(QStringLiteral("DBLookupComboBox1"));
        QVERIFY(lookup);
        // Before the window is shown, no client is chosen.
        QVERIFY(lookup->keyValue().isNull());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Showing the window shows the tab, which chooses client 1.
        QCOMPARE(lookup->keyValue().toInt(), 1);
        QCOMPARE(lookup->text(), QStringLiteral("BRUNO"));

        // Another client chosen, a visit to the client tab: back on client 1.
        lookup->setKeyValue(2);
        // Leaving the tab and coming back fires its show event again, which overrides the choice
        // of client 2.
        form.PageControl1()->setCurrentWidget(form.TabSheet2());
        form.PageControl1()->setCurrentWidget(form.TabSheet1());
        QCOMPARE(lookup->keyValue().toInt(), 1);
        QCOMPARE(lookup->text(), QStringLiteral("BRUNO"));

        // Client 1 still chosen, the shared record moved on the client tab: it stays where it is.
        DataSet &clients = form.database().queryClientes();
        form.PageControl1()->setCurrentWidget(form.TabSheet2());
        clients.first();
        QCOMPARE(clients.fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("ANA"));
        form.PageControl1()->setCurrentWidget(form.TabSheet1());
        QCOMPARE(lookup->keyValue().toInt(), 1);
        // Since client 1 was already chosen, coming back did not move the shared record off ANA.
        QCOMPARE(clients.fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("ANA"));

        // The print button asks the window's booklet, which opens its preview over the window.
        m_db->runScript(QStringLiteral("INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS) "
                                       "VALUES (1, 1, '2020-01-01', 1);"));
        auto *search = form.TabSheet1()->findChild<QPushButton *>(QStringLiteral("btnBusca"));
        auto *print = form.TabSheet1()->findChild<QPushButton *>(QStringLiteral("btnImprimeCarne"));
        QTest::mouseClick(search, Qt::LeftButton);
        // Counts the booklet's print requests, which must be exactly one for the single click.
        QSignalSpy printing(&form.ppReport1(), &BookletReport::printRequested);
        // Set up before the click so it is already waiting when the preview opens; it closes that
        // window and records what it saw.
        DialogAnswerer preview(DialogAnswerer::closeWindow());
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(printing.count(), 1);
        QVERIFY(preview.answered());
        QCOMPARE(preview.seen().caption, QStringLiteral("Visualizando impressão"));
    }
};

int main(int argc, char *argv[])
{
    // QuelpoApplication is built by hand rather than through QTEST_MAIN, so the tests run inside
    // the program's own application object.
    QuelpoApplication application(argc, argv);
    tst_generationtab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_generationtab.moc"
