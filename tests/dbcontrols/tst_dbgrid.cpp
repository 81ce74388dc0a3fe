// The data grid over the installment rows of a real database: its columns, the alternate-row
// shading as the owner draws it through the cell hook (checked on the drawn pixels), editing in
// place with the table's keys, and what reaches the database.
#include "data/BookletDatabase.h"
#include "dbcontrols/DBGrid.h"
#include "dbcontrols/DBGridHeader.h"
#include "installments/RowShading.h"
#include "regional/Decimal.h"
#include "shell/Dialogs.h"
#include "support/DialogAnswerer.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <memory>

namespace {

// Builds one INSERT line for an installment with the amount fixed at 100.00; the description goes
// between single quotes as it stands, so the texts passed here carry none. For example,
// installment(1, 2, "X") gives "... VALUES (1, 100.00, '2024-01-10', 2, 'X');" followed by a
// newline.
QString installment(int client, int number, const char *description, const char *due = "2024-01-10")
{
    // DATA is written in double quotes so that it is read as a column name.
    return QStringLiteral("INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) "
                          "VALUES (%1, 100.00, '%2', %3, '%4');\n")
        .arg(client)
        .arg(QLatin1String(due))
        .arg(number)
        .arg(QLatin1String(description));
}

// Every script starts from this, so each build sees only the rows its own script inserts.
const QString kClear = QStringLiteral("DELETE FROM PARCELAS; DELETE FROM CLIENTES;\n");

// Three installments of client 1.
QString threeRows()
{
    // NPARCELAS runs 1 to 3, so with stored()'s ORDER BY NPARCELAS, index i of its result is the
    // row inserted i-th here.
    return kClear + installment(1, 1, "CURSO - Parc.: 1 de 3") + installment(1, 2, "CURSO - Parc.: 2 de 3")
        + installment(1, 3, "CURSO - Parc.: 3 de 3");
}

// Types used to read stored()'s three columns back. The decimal with scale 2 is what lets a result
// compare equal to Decimal(12345, 2).
QList<FieldDef> paymentColumns()
{
    return {FieldDef::integer(QStringLiteral("NPARCELAS")), FieldDef::date(QStringLiteral("DATA_PAGTO")),
            FieldDef::decimal(QStringLiteral("VALOR_PAGTO"), 18, 2)};
}

// The same font is set on the window and fed to QFontMetrics in the width checks, so the measured
// and expected widths agree.
QFont tahoma()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

// The colour most of a cell's inside is drawn in (the text covers only a few of its pixels).
QColor cellColour(const QImage &image, const QRect &cell)
{
    // Counts every pixel colour in the cell and keeps the most frequent one, so the few text
    // pixels do not decide the result.
    std::map<QRgb, int> counts;
    // Shrinks by one pixel on each side to leave out the grid lines. For example, QRect(0, 0, 100,
    // 20) becomes (1, 1) to (98, 18), which is 98 by 18 pixels.
    const QRect inside = cell.adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // Ties go to the colour with the smaller QRgb value, because the map is ordered and
    // max_element keeps the first maximum.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    // A cell with no inside pixels gives an invalid QColor, which never equals an expected colour.
    return most == counts.end() ? QColor() : QColor(most->first);
}

// Model column indices 0 to 6, in the order the titles check at the top of the first test
// confirms. The field(column) calls also use them as field indices.
enum Column { IdCliente, Valor, Data, NParcelas, Descricao, DataPagto, ValorPagto };

// The text the refused update shows. The delete case expects the same text with its first words
// replaced.
const QString kError400 = QStringLiteral(
    "[FireDAC][DApt]-400. Update command updated [2] instead of [1] record. Possible reasons: update "
    "table does not have PK or row identifier, record has been changed/deleted by another user.");

} // namespace

// Each test rebuilds the database rows, the data module and the window through build(). cleanup()
// tears them down in the reverse order.
class tst_dbgrid : public QObject
{
    Q_OBJECT

private:
    // Made once per run and kept until cleanupTestCase; every build runs its script against it.
    std::unique_ptr<TestDatabase> m_db;
    // Recreated on each build so that it reads the rows the script just wrote.
    std::unique_ptr<BookletDatabase> m_data;
    // Owns the grid and the line edit as child widgets, so the two raw pointers below are valid
    // only while this window lives.
    std::unique_ptr<QWidget> m_window;
    DBGrid *m_grid = nullptr;
    QLineEdit *m_elsewhere = nullptr;

    // The installments dataset behind DSParcelas, the data source the grid shows.
    DataSet &list() { return m_data->queryParcelas(); }

    // A window like the generation tab's: the grid, shaded as the tab shades it, and a box to
    // take the focus elsewhere; the list shows `client`'s rows (none when null).
    void build(const QString &script, const QVariant &client = 1)
    {
        // The window, and with it the grid, goes before the data module whose data source the grid
        // holds.
        m_window.reset();
        m_data.reset();
        // The script runs before the data module is created, so the module's first read already
        // sees the new rows.
        m_db->runScript(script);
        m_data = std::make_unique<BookletDatabase>(m_db->settings());
        // An invalid QVariant skips this step, leaving the list as the data module opened it.
        if (client.isValid()) {
            // The parameter is set between close and open so that the reopen reads with it.
            list().close();
            list().setParam(QStringLiteral("IDCLIENTE"), client);
            list().open();
        }
        m_window = std::make_unique<QWidget>();
        m_window->setFont(tahoma());
        // Geometry 809 by 321 at (24, 24), with a tab-like window of 860 by 400 and Tahoma 11 px.
        // Column widths and how many rows are in sight depend on these numbers.
        m_grid = new DBGrid(m_data->DSParcelas(), m_window.get());
        m_grid->setObjectName(QStringLiteral("DBGrid1"));
        m_grid->setGeometry(24, 24, 809, 321);
        // The grid is the connection's context, so the hook goes away with it. The hook draws only
        // cells that isShadedCell accepts, passing the shading colour; it draws nothing for the
        // others.
        connect(m_grid, &DBGrid::drawColumnCell, m_grid,
                [this](QPainter *painter, const QRect &rect, int row, int column, bool isCurrentCell) {
                    // The record number comes from the view row together with the list's empty and
                    // inserting states, so a blank row or a new row can be told apart from a
                    // stored one.
                    const int recNo = installments::listRecordNumber(row, list().isEmpty(),
                                                                     list().state() == DataSet::State::Insert);
                    if (installments::isShadedCell(recNo, isCurrentCell))
                        m_grid->defaultDrawColumnCell(painter, rect, row, column, installments::shadingColour());
                });
        // Sits below the grid, whose bottom edge is at 24 + 321 = 345, so tests can move the focus
        // out of the grid without covering it.
        m_elsewhere = new QLineEdit(m_window.get());
        m_elsewhere->setGeometry(24, 360, 100, 21);
        m_window->resize(860, 400);
        m_window->show();
        m_window->activateWindow();
        // Keys and focus changes only arrive once the window is active. A failing QVERIFY here
        // returns from build alone.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_grid->setFocus();
        // Key presses start from the grid, as on the tab.
        QTRY_VERIFY(m_grid->hasFocus());
    }

    // Keys go where the focus is, as a user's do: to the grid or to its cell editor. (A window
    // manager gives the window back its activation when a dialog closes; the offscreen platform
    // leaves that to the test.)
    QWidget *focused()
    {
        // No widget has the focus, as happens after a dialog closes on the offscreen platform, so
        // the window is activated again.
        if (!QApplication::focusWidget()) {
            m_window->activateWindow();
            if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }))
                qWarning("the window did not take the focus back");
        }
        // Can still be null after the warning; the key click then goes nowhere.
        return QApplication::focusWidget();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends the key to whichever widget has the focus at that moment, so after the editor
        // opens, keys reach the editor.
        QTest::keyClick(focused(), key, modifiers);
    }
    void type(const QString &text)
    {
        // Each character is re-read through focused(), because the first one can open the cell
        // editor. toLatin1 gives 0 for characters outside Latin-1, so only such text is typed.
        for (const QChar c : text)
            QTest::keyClick(focused(), c.toLatin1());
    }
    void click(int row, int column)
    {
        // Clicks the centre of the cell in viewport coordinates, the same coordinates cellRect
        // uses.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->cellRect(row, column).center());
    }
    QString shown(int row, int column)
    {
        // Reads the model's display role, that is, the text as the grid formats it, not the stored
        // value.
        return m_grid->model()->data(m_grid->model()->index(row, column)).toString();
    }
    QList<QList<QVariant>> stored(const char *where = "")
    {
        // `where` goes between FROM and ORDER BY, so it must be a full clause or empty.
        return m_db->rows(QStringLiteral("SELECT NPARCELAS, DATA_PAGTO, VALOR_PAGTO FROM PARCELAS %1 ORDER BY NPARCELAS")
                              .arg(QLatin1String(where)),
                          paymentColumns());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Brazilian formats drive the shown texts and the typing tests: "R$", a non-breaking
        // space, a decimal comma, a full stop for grouping, and dd/MM/yyyy dates.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // A single database for the whole run; each test clears and refills it through its script.
        m_db = std::make_unique<TestDatabase>(QStringLiteral("dbgrid"));
    }
    void cleanup()
    {
        // Same order as in build: the grid goes before the data it shows.
        m_window.reset();
        m_data.reset();
    }
    void cleanupTestCase() { m_db.reset(); }

    void showsOneColumnPerFieldWithItsFormats()
    {
        // Only installment 2, view row 1, gets a payment, so row 0 shows the empty payment cells.
        build(threeRows() + QStringLiteral("UPDATE PARCELAS SET VALOR_PAGTO = 1234.5, DATA_PAGTO = '2017-10-20' "
                                           "WHERE NPARCELAS = 2;\n"));
        QCOMPARE(m_grid->model()->columnCount(), 7);
        const QStringList titles = {"IDCLIENTE", "VALOR", "DATA", "NPARCELAS", "DESCRICAO", "DATA_PAGTO", "VALOR_PAGTO"};
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(m_grid->model()->headerData(i, Qt::Horizontal).toString(), titles[i]);
        // The indicator column is 11 pixels wide. The indicator test checks that it keeps this
        // width while a row is being edited.
        QCOMPARE(m_grid->verticalHeader()->width(), 11);

        QCOMPARE(shown(1, IdCliente), QStringLiteral("1"));
        QCOMPARE(shown(1, Valor), QStringLiteral("R$\u00a0100,00"));
        QCOMPARE(shown(1, Data), QStringLiteral("10/01/2024"));
        QCOMPARE(shown(1, DataPagto), QStringLiteral("20/10/2017"));
        QCOMPARE(shown(1, ValorPagto), QStringLiteral("R$\u00a01.234,50"));
        // A null payment shows as an empty string, not as zero.
        QCOMPARE(shown(0, ValorPagto), QString());

        // Digit widths times the width of "0", plus 4, unless the title is wider; one more pixel
        // for the grid line.
        const QFontMetrics metrics(tahoma());
        const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
        // The width takes the larger of the digits times the advance of '0' and the title's
        // advance, then adds 4 for padding and 1 for the grid line. With a '0' of 6 px,
        // IDCLIENTE's 10 digits give 60, and if the title measured 58 the column would be 60 + 5 =
        // 65.
        auto width = [&](int digits, const char *title) {
            return std::max(digits * digit, metrics.horizontalAdvance(QLatin1String(title))) + 4 + 1;
        };
        QCOMPARE(m_grid->columnWidth(IdCliente), width(10, "IDCLIENTE"));
        QCOMPARE(m_grid->columnWidth(Valor), width(19, "VALOR"));
        QCOMPARE(m_grid->columnWidth(Descricao), width(60, "DESCRICAO"));
        // Ensures the DATA_PAGTO check goes through the branch where the title is wider than its
        // digits.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("DATA_PAGTO")) > 10 * digit);
        QCOMPARE(m_grid->columnWidth(DataPagto), width(10, "DATA_PAGTO"));
        QCOMPARE(m_grid->columnWidth(ValorPagto), width(19, "VALOR_PAGTO"));

        // The widths stay when the rows are read again.
        m_grid->setColumnWidth(Descricao, 120);
        // Reopening recreates the rows. The next line shows that a width the user set survives
        // this.
        list().close();
        list().open();
        QCOMPARE(m_grid->columnWidth(Descricao), 120);
    }

    void titles()
    {
        build(threeRows());
        // Makes row 1, column Valor, current so that the title click can be shown to leave it
        // alone.
        click(1, Valor);
        QHeaderView *header = m_grid->horizontalHeader();
        auto *titles = qobject_cast<DBGridHeader *>(header);
        QVERIFY(titles);
        const int scroll = m_grid->verticalScrollBar()->value();

        // A title highlights under the pointer; clicking it changes nothing.
        const QPoint onData(header->sectionViewportPosition(Data) + 20, header->height() / 2);
        QTest::mouseMove(header->viewport(), onData);
        // Retried because the hover highlight follows the move event instead of coming with it.
        QTRY_COMPARE(titles->hoveredSection(), int(Data));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onData);
        // A title click neither sorts nor selects: the current cell and the scroll position stay
        // as they were.
        QCOMPARE(m_grid->currentRow(), 1);
        QCOMPARE(m_grid->currentColumn(), int(Valor));
        QCOMPARE(m_grid->verticalScrollBar()->value(), scroll);

        // Dragging the border after a title widens its column.
        const int before = m_grid->columnWidth(Data);
        // The last pixel of the section, where the header's resize handle grabs.
        const int border = header->sectionViewportPosition(Data) + before - 1;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, 5));
        // Sent by hand with the left button in the buttons mask, so that the header takes the move
        // as a drag of its border.
        QMouseEvent move(QEvent::MouseMove, QPointF(border + 30, 5), header->viewport()->mapToGlobal(QPointF(border + 30, 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 30, 5));
        QCOMPARE(m_grid->columnWidth(Data), before + 30);
    }

    void indicatorMarksTheCurrentRow()
    {
        build(threeRows());
        click(1, Valor);
        QHeaderView *indicator = m_grid->verticalHeader();
        // Only pixels drawn in the header's ButtonText colour count as part of a mark.
        const QColor ink = indicator->palette().color(QPalette::ButtonText);
        // The ink pixels of each row's part of the indicator column.
        auto marks = [&] {
            const QImage image = indicator->viewport()->grab().toImage();
            QList<QImage> rows;
            for (int row = 0; row < 3; ++row) {
                const QRect part(0, indicator->sectionViewportPosition(row), indicator->width(),
                                 indicator->sectionSize(row));
                // A one-bit mask per row, so two marks compare equal only when they have the same
                // shape in the same place.
                QImage mark(part.size(), QImage::Format_Mono);
                mark.fill(0);
                for (int y = 0; y < part.height(); ++y)
                    for (int x = 0; x < part.width(); ++x)
                        if (QColor(image.pixel(part.x() + x, part.y() + y)) == ink)
                            mark.setPixel(x, y, 1);
                rows.append(mark);
            }
            return rows;
        };
        // Row 0 is not current and row 1 is, so these give the plain and the current-row marks to
        // compare the later states against.
        const QImage blank = marks()[0];
        const QImage arrow = marks()[1];
        QCOMPARE(marks()[2], blank);
        QVERIFY(arrow != blank);

        // Typing a digit on the current Valor cell starts editing, which changes row 1's mark.
        type(QStringLiteral("5"));
        QCOMPARE(indicator->width(), 11);
        const QImage editing = marks()[1];
        QVERIFY(editing != blank && editing != arrow);
        QCOMPARE(marks()[0], blank);

        // The first Escape drops the cell's text and the second ends the row's editing;
        // escapeDropsTheCellThenTheRow checks these two steps.
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        QCOMPARE(marks()[1], arrow);
        // Insert puts a new row at 1 with its own mark. The former row 1 moves to row 2 and shows
        // no mark.
        press(Qt::Key_Insert);
        const QImage inserting = marks()[1];
        QVERIFY(inserting != blank && inserting != arrow && inserting != editing);
        QCOMPARE(marks()[2], blank);
    }

    void shading_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<int>("currentColumn");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<QList<int>>("shadedRows");

        // Each case gives the cell made current and the view rows expected in the shade. The
        // current cell is never shaded, even on a shaded row.
        QTest::newRow("three rows, current cell on the first")
            << threeRows() << 0 << int(Valor) << false << QList<int>{1};
        QTest::newRow("three rows, current cell on the second")
            << threeRows() << 1 << int(Descricao) << false << QList<int>{1};
        // Five rows with the current cell on row 4 give shaded rows 1 and 3.
        QTest::newRow("five rows") << threeRows() + installment(1, 4, "X") + installment(1, 5, "Y") << 4
                                   << int(IdCliente) << false << QList<int>{1, 3};
        // An empty list shows a single blank row, and that row is shaded.
        QTest::newRow("empty list: its blank row") << kClear << 0 << int(Data) << false << QList<int>{0};
        // While a new row is being inserted, no row is shaded at all.
        QTest::newRow("a new row being inserted") << threeRows() << 1 << int(Valor) << true << QList<int>{};
    }
    void shading()
    {
        QFETCH(QString, script);
        QFETCH(int, currentRow);
        QFETCH(int, currentColumn);
        QFETCH(bool, inserting);
        QFETCH(QList<int>, shadedRows);
        build(script);
        click(currentRow, currentColumn);
        // Insert is pressed after the click, so the new row lands at the clicked row.
        if (inserting)
            press(Qt::Key_Insert);
        QCOMPARE(m_grid->currentRow(), currentRow);
        QCOMPARE(m_grid->currentColumn(), currentColumn);
        QCOMPARE(list().state(), inserting ? DataSet::State::Insert : DataSet::State::Browse);

        // The colour the test expects from installments::shadingColour on screen.
        const QColor shade(223, 239, 255);
        const QColor base = m_grid->palette().color(QPalette::Base);
        const QColor highlight = m_grid->palette().color(QPalette::Highlight);
        const int rows = m_grid->model()->rowCount();
        // With and without the focus: the current cell is highlighted only with it, and is never
        // shaded either way.
        for (const bool focused : {true, false}) {
            // The second pass takes the focus away, which changes how the current cell is drawn.
            if (!focused) {
                m_elsewhere->setFocus();
                QTRY_VERIFY(m_elsewhere->hasFocus());
                // The untouched new row leaves when the grid loses the focus (see newRows). The
                // rows would shift, and this case's table would no longer describe them.
                if (inserting) // the untouched new row goes with the focus
                    break;
            }
            const QImage image = m_grid->viewport()->grab().toImage();
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < 7; ++column) {
                    const QRect cell = m_grid->cellRect(row, column);
                    // Cells not wholly in sight are skipped, since columns run past the 809-pixel
                    // grid.
                    if (!m_grid->viewport()->rect().contains(cell))
                        continue;
                    const bool current = row == currentRow && column == currentColumn;
                    // The current cell shows the highlight only while the grid has the focus, and
                    // the base colour otherwise. Every other cell shows the shade or the base
                    // colour according to the table.
                    const QColor expected = current ? (focused ? highlight : base)
                                                    : (shadedRows.contains(row) ? shade : base);
                    QVERIFY2(cellColour(image, cell) == expected,
                             qPrintable(QStringLiteral("row %1, column %2, %3: %4 instead of %5")
                                            .arg(row)
                                            .arg(column)
                                            .arg(focused ? "focused" : "unfocused")
                                            .arg(cellColour(image, cell).name(), expected.name())));
                }
            }
        }
    }

    void editingPaymentAndMovingAwayStoresIt()
    {
        build(threeRows());
        // Typing into the payment date opens the editor over the cell and puts the row into Edit.
        click(1, DataPagto);
        type(QStringLiteral("15/01/2024"));
        QVERIFY(m_grid->isEditorVisible());
        QCOMPARE(m_grid->cellEditor()->geometry(), m_grid->cellRect(1, DataPagto));
        QCOMPARE(list().state(), DataSet::State::Edit);
        // Tab posts the cell's text into the row and moves on, without saving the row.
        press(Qt::Key_Tab);
        QCOMPARE(m_grid->currentColumn(), int(ValorPagto));
        QVERIFY(!m_grid->isEditorVisible());
        type(QStringLiteral("123,45"));
        QCOMPARE(m_grid->cellEditor()->text(), QStringLiteral("123,45"));
        // Nothing is written while the row is being changed.
        QCOMPARE(stored("WHERE DATA_PAGTO IS NOT NULL").size(), 0);

        // Leaving the row is what saves it.
        press(Qt::Key_Up);
        QCOMPARE(list().state(), DataSet::State::Browse);
        QCOMPARE(m_grid->currentRow(), 0);
        const auto rows = stored();
        QCOMPARE(rows.size(), 3);
        // Decimal(12345, 2) is 123.45; index 1 is installment 2, the row edited.
        QCOMPARE(rows[1], (QList<QVariant>{2, QDate(2024, 1, 15), QVariant::fromValue(Decimal(12345, 2))}));
        QCOMPARE(rows[0][1], QVariant());
        QCOMPARE(rows[2][1], QVariant());
        QCOMPARE(shown(1, ValorPagto), QStringLiteral("R$\u00a0123,45"));

        // F2 offers the value for editing without currency sign or grouping; clicking another
        // row saves the change.
        click(1, ValorPagto);
        press(Qt::Key_F2);
        QCOMPARE(m_grid->cellEditor()->text(), QStringLiteral("123,45"));
        // Backspace removes the last "5" and the typed 0 replaces it, giving "123,40", which is
        // Decimal(12340, 2).
        press(Qt::Key_Backspace);
        type(QStringLiteral("0"));
        // Clicking a cell on another row saves as leaving by a key does.
        click(2, Descricao);
        QCOMPARE(list().state(), DataSet::State::Browse);
        QCOMPARE(stored()[1][2], QVariant::fromValue(Decimal(12340, 2)));
    }

    void identicalRowsRefuseTheEdit()
    {
        // The same series generated twice: an update matches both rows of a pair.
        build(threeRows() + installment(1, 1, "CURSO - Parc.: 1 de 3"));
        click(0, DataPagto);
        type(QStringLiteral("01/02/2024"));
        {
            DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
            // Down tries to save the row; the refusal arrives as a critical message box.
            press(Qt::Key_Down);
            QVERIFY(answer.answered());
            QCOMPARE(answer.seen().text, kError400);
            QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        }
        // Nothing stored, and the row keeps the change, still being edited.
        QCOMPARE(stored("WHERE DATA_PAGTO IS NOT NULL").size(), 0);
        // After the refusal the row stays in Edit at row 0 with the typed date, so the user can
        // fix it or cancel.
        QCOMPARE(list().state(), DataSet::State::Edit);
        QCOMPARE(m_grid->currentRow(), 0);
        QCOMPARE(list().fieldByName(QStringLiteral("DATA_PAGTO")).value(), QVariant(QDate(2024, 2, 1)));

        // Deleting one of the pair is refused the same way.
        press(Qt::Key_Escape);
        QCOMPARE(list().state(), DataSet::State::Browse);
        // Two dialogs follow in order: the delete confirmation, then the error. seen(1) is the
        // second.
        DialogAnswerer confirmAndFail(DialogAnswerer::pressButton(QStringLiteral("OK")));
        confirmAndFail.then(DialogAnswerer::pressButton(QStringLiteral("OK")));
        press(Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(confirmAndFail.answered());
        QCOMPARE(confirmAndFail.seen(1).text,
                 QString(kError400).replace(QStringLiteral("Update command updated"),
                                            QStringLiteral("Delete command deleted")));
        // All four rows remain, so the refused delete removed neither of the pair.
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 4);
    }

    void refusedCharacters_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        // Whole-number cells keep digits and both signs, wherever they are typed; readability is
        // checked only when the cell is left.
        QTest::newRow("whole number: digits and signs") << int(NParcelas) << "+-12" << "+-12";
        QTest::newRow("whole number: a letter") << int(NParcelas) << "1a2" << "12";
        QTest::newRow("whole number: a comma") << int(IdCliente) << "1,5" << "15";
        // Money cells accept the locale's decimal comma but drop the grouping full stop and
        // blanks, so "1.2 3" keeps "123".
        QTest::newRow("money: the decimal comma") << int(ValorPagto) << "-1,5" << "-1,5";
        QTest::newRow("money: a full stop or a blank") << int(Valor) << "1.2 3" << "123";
        // Date and text cells filter nothing while typing.
        QTest::newRow("date: anything") << int(DataPagto) << "1a/.x" << "1a/.x";
        QTest::newRow("text: anything") << int(Descricao) << "a+,. 1" << "a+,. 1";
    }
    void refusedCharacters()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        build(threeRows());
        // Row 0 is clicked first so that the typed characters open the editor on the cell under
        // test.
        click(0, column);
        type(typed);
        // The first accepted character has opened the editor; the refused ones were dropped.
        QVERIFY(m_grid->isEditorVisible());
        QCOMPARE(m_grid->cellEditor()->text(), kept);
    }

    void aRefusedCharacterStartsNoEditing()
    {
        build(threeRows());
        click(0, NParcelas);
        // A refused first character opens no editor and does not put the row into Edit.
        type(QStringLiteral("x"));
        QVERIFY(!m_grid->isEditorVisible());
        QCOMPARE(list().state(), DataSet::State::Browse);
    }

    void unreadableTextIsRefusedWhenTheCellIsLeft_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");

        // 31/02/2024 passes the typing filter and fails only when read as a date.
        QTest::newRow("no such day") << int(DataPagto) << "31/02/2024" << "'31/02/2024' is not a valid date.";
        QTest::newRow("not a date") << int(Data) << "amanha" << "'amanha' is not a valid date.";
        QTest::newRow("two decimal commas")
            << int(ValorPagto) << "1,2,3" << "'1,2,3' is not a valid floating point value for field 'VALOR_PAGTO'";
        // Signs are accepted anywhere while typing, so "1-2" is caught only when the cell is left.
        QTest::newRow("a sign inside a number")
            << int(NParcelas) << "1-2" << "'1-2' is not a valid integer value for field 'NPARCELAS'";
    }
    void unreadableTextIsRefusedWhenTheCellIsLeft()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        build(threeRows());
        click(1, column);
        // The field's value before typing, which each failed attempt to leave must leave
        // unchanged.
        const QVariant before = list().field(column).value();
        type(typed);

        // Leaving by Tab, by another row and by another control: each is refused, the cell stays
        // open with the text as typed, and nothing moves.
        for (const auto &leave : std::initializer_list<std::function<void()>>{
                 [&] { press(Qt::Key_Tab); }, [&] { press(Qt::Key_Down); }, [&] { click(2, Descricao); },
                 [&] { m_elsewhere->setFocus(); }}) {
            DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
            leave();
            // (Leaving for another control is checked once the focus change is complete.)
            QTRY_VERIFY(answer.answered());
            QCOMPARE(answer.seen().text, error);
            // The dialog leaves the window inactive on the offscreen platform, so it is activated
            // again before the focus is checked.
            m_window->activateWindow();
            // The focus comes back to the editor, not to m_elsewhere, and the cell stays open with
            // the typed text.
            QTRY_COMPARE(QApplication::focusWidget(), m_grid->cellEditor());
            QVERIFY(m_grid->isEditorVisible());
            QCOMPARE(m_grid->cellEditor()->text(), typed);
            QCOMPARE(m_grid->currentRow(), 1);
            QCOMPARE(m_grid->currentColumn(), column);
            QCOMPARE(list().state(), DataSet::State::Edit);
            QCOMPARE(list().field(column).value(), before);
        }

        // Esc drops the cell's text; Esc again ends the row's editing.
        press(Qt::Key_Escape);
        QVERIFY(!m_grid->isEditorVisible());
        QCOMPARE(list().state(), DataSet::State::Edit);
        press(Qt::Key_Escape);
        QCOMPARE(list().state(), DataSet::State::Browse);
    }

    void escapeDropsTheCellThenTheRow()
    {
        build(threeRows());
        click(1, Descricao);
        type(QStringLiteral("A"));
        // Tab posts "A" into the row buffer and opens nothing on DATA_PAGTO yet.
        press(Qt::Key_Tab); // DESCRICAO is now "A" in the row being changed
        type(QStringLiteral("01/03/2024"));
        // Drops only the date text being typed; the "A" already posted to the row stays.
        press(Qt::Key_Escape);
        QVERIFY(!m_grid->isEditorVisible());
        QCOMPARE(list().state(), DataSet::State::Edit);
        QCOMPARE(list().fieldByName(QStringLiteral("DATA_PAGTO")).value(), QVariant());
        QCOMPARE(list().fieldByName(QStringLiteral("DESCRICAO")).value(), QVariant(QStringLiteral("A")));
        // The second Escape cancels the whole row, so the original description returns and nothing
        // is written.
        press(Qt::Key_Escape);
        QCOMPARE(list().state(), DataSet::State::Browse);
        QCOMPARE(shown(1, Descricao), QStringLiteral("CURSO - Parc.: 2 de 3"));
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS WHERE DESCRICAO = 'A'")), 0);
    }

    void newRows()
    {
        build(threeRows());
        // Insert puts a new row before the current one; an untouched one goes when the focus
        // leaves the grid.
        click(1, IdCliente);
        // The new row is placed at the current row 1, and the former row 1 shifts to row 2.
        press(Qt::Key_Insert);
        QCOMPARE(list().state(), DataSet::State::Insert);
        QCOMPARE(list().recordCount(), 4);
        QCOMPARE(m_grid->currentRow(), 1);
        QCOMPARE(shown(2, Descricao), QStringLiteral("CURSO - Parc.: 2 de 3"));
        // A new row nobody typed into is dropped when the focus leaves the grid; the retry waits
        // for that focus change.
        m_elsewhere->setFocus();
        QTRY_COMPARE(list().state(), DataSet::State::Browse);
        QCOMPARE(list().recordCount(), 3);
        QCOMPARE(shown(1, Descricao), QStringLiteral("CURSO - Parc.: 2 de 3"));

        // Down on the last row appends one; Down again on it stays; Up drops it.
        m_grid->setFocus();
        // Ctrl+End goes to the last row, 2, so the next Down has no row below it.
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_Down);
        QCOMPARE(list().state(), DataSet::State::Insert);
        QCOMPARE(m_grid->currentRow(), 3);
        // Down on an untouched new row neither appends another nor moves.
        press(Qt::Key_Down);
        QCOMPARE(list().recordCount(), 4);
        QCOMPARE(m_grid->currentRow(), 3);
        // Leaving the untouched new row upwards drops it and returns to row 2.
        press(Qt::Key_Up);
        QCOMPARE(list().state(), DataSet::State::Browse);
        QCOMPARE(list().recordCount(), 3);
        QCOMPARE(m_grid->currentRow(), 2);

        // A new row typed into is saved with only the columns given a value.
        press(Qt::Key_Down);
        press(Qt::Key_Home);
        type(QStringLiteral("7"));
        press(Qt::Key_Tab);
        // Typed into VALOR after Tab: "50" is 50.00, that is, Decimal(5000, 2).
        type(QStringLiteral("50"));
        press(Qt::Key_Up);
        QCOMPARE(list().state(), DataSet::State::Browse);
        const auto rows = m_db->rows(QStringLiteral("SELECT IDCLIENTE, VALOR, DESCRICAO FROM PARCELAS WHERE IDCLIENTE = 7"),
                                     {FieldDef::integer(QStringLiteral("IDCLIENTE")),
                                      FieldDef::decimal(QStringLiteral("VALOR"), 18, 2),
                                      FieldDef::string(QStringLiteral("DESCRICAO"), 60)});
        // DESCRICAO is null because only IDCLIENTE and VALOR were given values.
        QCOMPARE(rows, (QList<QList<QVariant>>{{7, QVariant::fromValue(Decimal(5000, 2)), QVariant()}}));
    }

    void aNewRowWithoutItsClientIsRefused()
    {
        build(threeRows());
        // Row 2 is the last row, so Down appends a new row at 3, keeping the column at DESCRICAO.
        click(2, Descricao);
        press(Qt::Key_Down);
        type(QStringLiteral("X"));
        DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        // Up tries to save the new row without IDCLIENTE and is refused.
        press(Qt::Key_Up);
        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().text, QStringLiteral("Field 'IDCLIENTE' must have a value."));
        QCOMPARE(list().state(), DataSet::State::Insert);
        QCOMPARE(m_grid->currentRow(), 3);
        // After the refusal the current column moves to IDCLIENTE, the field that lacks a value.
        QCOMPARE(m_grid->currentColumn(), int(IdCliente));
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 3);
    }

    void typingIntoTheEmptyListStartsANewRow()
    {
        build(kClear);
        // An empty open list still shows one blank row, and it is current.
        QCOMPARE(m_grid->model()->rowCount(), 1);
        QCOMPARE(m_grid->currentRow(), 0);
        // The first character typed on the blank row starts an insert and opens the editor with
        // that character in it.
        type(QStringLiteral("1"));
        QCOMPARE(list().state(), DataSet::State::Insert);
        QCOMPARE(m_grid->cellEditor()->text(), QStringLiteral("1"));
        press(Qt::Key_Tab);
        type(QStringLiteral("99,9"));
        // "99,9" is read with the decimal comma as 99.9, matching the count's condition.
        press(Qt::Key_Down); // saved, and a new row appended after it
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS WHERE IDCLIENTE = 1 AND VALOR = 99.9")), 1);
        QCOMPARE(list().state(), DataSet::State::Insert);
        QCOMPARE(m_grid->currentRow(), 1);
    }

    void aClosedListTakesNoEditingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier);
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier);
        QTest::newRow("a digit") << int(Qt::Key_1) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier);
    }
    void aClosedListTakesNoEditingKeys()
    {
        // After a failed search the list stays closed and the grid shows no rows: there is
        // nothing to edit, and a key says nothing either.
        QFETCH(int, key);
        QFETCH(int, modifiers);
        build(threeRows());
        // The grid follows the closed dataset and shows no rows, not even the blank row of an
        // empty list.
        list().close();
        QCOMPARE(m_grid->model()->rowCount(), 0);
        // No answer is set, so the answerer only counts dialogs; a count of zero means no key
        // raised any.
        DialogAnswerer none;
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(none.count(), 0);
        QVERIFY(!list().isActive());
        QVERIFY(!m_grid->isEditorVisible());
        QCOMPARE(m_grid->model()->rowCount(), 0);
    }

    void deletingAsksFirst()
    {
        build(threeRows());
        // Row 1 holds installment 2, the one checked as deleted below.
        click(1, Valor);
        {
            // Cancel on the confirmation must leave all three rows.
            DialogAnswerer cancel(DialogAnswerer::pressButton(QStringLiteral("Cancel")));
            press(Qt::Key_Delete, Qt::ControlModifier);
            QVERIFY(cancel.answered());
            QCOMPARE(cancel.seen().caption, QStringLiteral("Confirm"));
            QCOMPARE(cancel.seen().text, QStringLiteral("Delete record?"));
            QCOMPARE(cancel.seen().icon, QMessageBox::Question);
            QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 3);
        }
        {
            // OK confirms, and the current row is deleted from the database and from the list.
            DialogAnswerer ok(DialogAnswerer::pressButton(QStringLiteral("OK")));
            press(Qt::Key_Delete, Qt::ControlModifier);
            QVERIFY(ok.answered());
        }
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS")), 2);
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS WHERE NPARCELAS = 2")), 0);
        QCOMPARE(list().recordCount(), 2);

        // Plain Delete does nothing to the row; an empty list asks nothing.
        press(Qt::Key_Delete);
        QCOMPARE(list().recordCount(), 2);
        // Rebuilt with an empty list: its blank row has nothing to delete, so no confirmation is
        // shown.
        build(kClear);
        DialogAnswerer none;
        press(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(none.count(), 0);
    }

    void tabRunsAcrossCellsAndRows()
    {
        build(threeRows());
        click(0, ValorPagto);
        // Tab on the last column wraps to the first column of the next row; Backtab wraps back the
        // same way.
        press(Qt::Key_Tab);
        QCOMPARE(m_grid->currentRow(), 1);
        QCOMPARE(m_grid->currentColumn(), int(IdCliente));
        press(Qt::Key_Tab);
        QCOMPARE(m_grid->currentColumn(), int(Valor));
        press(Qt::Key_Backtab);
        press(Qt::Key_Backtab);
        QCOMPARE(m_grid->currentRow(), 0);
        QCOMPARE(m_grid->currentColumn(), int(ValorPagto));
        // The focus stays in the grid all along.
        QCOMPARE(QApplication::focusWidget(), m_grid);

        // Ctrl+End and Ctrl+Home change only the row: the column stays at VALOR_PAGTO.
        press(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_grid->currentRow(), 2);
        press(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(m_grid->currentRow(), 0);
        QCOMPARE(m_grid->currentColumn(), int(ValorPagto));
    }

    void rowsAreReadAsTheyComeIntoSight()
    {
        QString script = kClear;
        for (int i = 1; i <= 120; ++i)
            script += installment(1, i, "LONGA");
        build(script);
        // Only the first block of 50 rows is read on open.
        QCOMPARE(list().recordCount(), 50);
        // Scrolling sideways to the last column reads nothing.
        m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->maximum());
        QVERIFY(m_grid->horizontalScrollBar()->maximum() > 0);
        // Gives any pending read a chance to run, so that the unchanged count shows that none
        // happened.
        QCoreApplication::processEvents();
        QCOMPARE(list().recordCount(), 50);
        m_grid->horizontalScrollBar()->setValue(0);
        // Each drag of the scroll bar to the end reads one more block, without moving the
        // current row.
        m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->maximum());
        const int firstEnd = m_grid->verticalScrollBar()->maximum();
        QTRY_COMPARE(list().recordCount(), 100);
        QCOMPARE(m_grid->currentRow(), 0);
        // Waits for the bar to grow with the new rows before dragging it to the end again.
        QTRY_VERIFY(m_grid->verticalScrollBar()->maximum() > firstEnd);
        m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->maximum());
        // The last block holds only the remaining 20 rows, which makes 120.
        QTRY_COMPARE(list().recordCount(), 120);
        QCOMPARE(m_grid->model()->rowCount(), 120);
        QCOMPARE(m_grid->currentRow(), 0);
        QCOMPARE(list().state(), DataSet::State::Browse);
        // Ctrl+End reaches row 119 and scrolls it into sight.
        press(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_grid->currentRow(), 119);
        QVERIFY(m_grid->viewport()->rect().contains(m_grid->cellRect(119, IdCliente)));

        // A new row keeps the view where it was.
        press(Qt::Key_PageUp);
        const int scrolled = m_grid->verticalScrollBar()->value();
        press(Qt::Key_Insert);
        QCOMPARE(m_grid->verticalScrollBar()->value(), scrolled);
        press(Qt::Key_Escape);
        QCOMPARE(m_grid->verticalScrollBar()->value(), scrolled);

        // Opened again, the list reads its first block only, though the view was at the end.
        press(Qt::Key_End, Qt::ControlModifier);
        list().close();
        list().open();
        QCOMPARE(list().recordCount(), 50);
        QCOMPARE(m_grid->currentRow(), 0);
        QVERIFY(m_grid->viewport()->rect().contains(m_grid->cellRect(0, IdCliente)));

        // Going down past the last row read reads on; it appends nothing.
        build(script);
        // Fifty Downs from row 0 reach row 50, one past the 50 rows read. This reads on instead of
        // appending a new row.
        for (int i = 0; i < 50; ++i)
            press(Qt::Key_Down);
        QCOMPARE(m_grid->currentRow(), 50);
        QVERIFY(list().recordCount() > 50);
        QCOMPARE(list().state(), DataSet::State::Browse);
        QVERIFY(m_grid->viewport()->rect().contains(m_grid->cellRect(50, IdCliente)));
        // The cell editor opens on the cell where it is drawn, and follows it as the view scrolls.
        press(Qt::Key_F2);
        QCOMPARE(m_grid->cellEditor()->geometry(), m_grid->cellRect(50, IdCliente));
        // Scrolling by 3 moves the cell, and the editor moves with it.
        m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value() - 3);
        QCOMPARE(m_grid->cellEditor()->geometry(), m_grid->cellRect(50, IdCliente));
    }

    void aPasteThatDoesNotFitACellIsRefusedWhole()
    {
        build(threeRows());
        click(0, Descricao);
        // Row 0's description, "CURSO - Parc.: 1 de 3", is 21 characters long, so the message
        // expects 21 + 100 = 121.
        const QString before = shown(0, Descricao);
        press(Qt::Key_F2);
        // The clipboard is set after F2 has opened the editor, so Ctrl+V pastes into it.
        QGuiApplication::clipboard()->setText(QStringLiteral("D").repeated(100));
        {
            DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
            press(Qt::Key_V, Qt::ControlModifier);
            // Retried until the dialog has been shown and answered.
            QTRY_COMPARE(answer.count(), 1);
            QVERIFY(answer.answered());
            QCOMPARE(answer.seen().text,
                     QStringLiteral("O campo DESCRICAO guarda no máximo 60 caracteres; com o texto inserido ficaria "
                                    "com %1. Nada foi alterado.")
                         .arg(before.size() + 100));
        }
        // The editor keeps the old text whole; not even the part that would fit is pasted.
        QCOMPARE(m_grid->cellEditor()->text(), before);
        // Leaving the row saves nothing new, so the original description is still stored exactly
        // once.
        press(Qt::Key_Down);
        QCOMPARE(list().state(), DataSet::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("PARCELAS WHERE DESCRICAO = '%1'").arg(before)), 1);
    }
};

// Creates the application object and runs the private slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_dbgrid)
#include "tst_dbgrid.moc"
