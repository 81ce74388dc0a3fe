// bench_dbgrid [rows [runs]]
//
// The data grid over a long installment list (5,000 rows unless told) on a database of its own on
// the local server. Each run times, with the drawing of the grid included: closing the list;
// opening it (the first block of rows read) and drawing its first screen; dragging the scroll bar
// to the end, which reads one more block; Ctrl+End, which reads the rest, and then a Page Up;
// typing a payment date into a cell near the end and moving to the next row, which stores it (one
// UPDATE matched by every column).
#include "data/BookletDatabase.h"
#include "dbcontrols/DBGrid.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>
#include <functional>

namespace {

double timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList arguments = QCoreApplication::arguments();
    const int rows = arguments.size() > 1 ? arguments[1].toInt() : 5000;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 5;
    QTextStream out(stdout);

    TestDatabase db(QStringLiteral("bench_dbgrid"));
    // Every row different, so that the update of one matches one row.
    db.runScript(QStringLiteral(
                     "SET TERM ^ ;\n"
                     "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                     "  WHILE (I < %1) DO BEGIN\n"
                     "    INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO)\n"
                     "      VALUES (1, 100.00 + :I, DATEADD(:I MONTH TO DATE '2024-01-10'), :I + 1,\n"
                     "              'CURSO - Parc.: ' || (:I + 1) || ' de %1');\n"
                     "    I = I + 1;\n"
                     "  END\n"
                     "END^\n"
                     "SET TERM ; ^\n")
                     .arg(rows));
    BookletDatabase data(db.settings());
    DataSet &list = data.queryParcelas();

    QWidget window;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    window.setFont(font);
    DBGrid grid(data.DSParcelas(), &window);
    grid.setGeometry(24, 24, 809, 321);
    window.resize(860, 400);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        out << "the window did not become active\n";
    grid.setFocus();
    auto draw = [&] { grid.viewport()->repaint(); };

    out << "rows " << rows << ", runs " << runs << "\n";
    out << "close ms | open ms | first draw ms | scroll to end ms | Ctrl+End ms | Page Up ms | edit and store ms\n";
    for (int run = 0; run < runs; ++run) {
        const double close = timed([&] {
            list.close();
            draw();
        });
        const double open = timed([&] {
            list.setParam(QStringLiteral("IDCLIENTE"), 1);
            list.open();
        });
        const double first = timed(draw);
        const double scroll = timed([&] {
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
            draw();
        });
        const double end = timed([&] {
            QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
            draw();
        });
        const double pageUp = timed([&] {
            QTest::keyClick(&grid, Qt::Key_PageUp);
            draw();
        });
        grid.setCurrentColumn(5);
        const double store = timed([&] {
            QTest::keyClicks(&grid, QStringLiteral("1"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/01/2030"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            draw();
        });
        if (list.recordCount() != rows || list.state() != DataSet::State::Browse)
            out << "unexpected: " << list.recordCount() << " rows read\n";
        out << QString::number(close, 'f', 1) << " | " << QString::number(open, 'f', 1) << " | "
            << QString::number(first, 'f', 1) << " | " << QString::number(scroll, 'f', 1) << " | "
            << QString::number(end, 'f', 1) << " | " << QString::number(pageUp, 'f', 1) << " | "
            << QString::number(store, 'f', 1) << "\n";
        out.flush();
    }
    return 0;
}
