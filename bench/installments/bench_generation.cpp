// bench_generation [installments [runs]]
//
// Clicks "Gerar Parcelas" on the generation tab for a series of installments (120 unless told)
// against a database of its own on the local server, and times each run: from the click until
// the confirmation appears (every installment stored, one committed call each), and from closing
// the confirmation until the list has been read again. The rows are removed between runs.
#include "booklet/report/BookletReport.h"
#include "data/BookletDatabase.h"
#include "installments/GenerationTab.h"
#include "installments/UpperCaseEdit.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

namespace {

struct Run
{
    double storedMs = 0;
    double listedMs = 0;
};

// Clicks the button and closes the confirmation as soon as it shows, noting when that was.
Run clickAndTime(QPushButton *button)
{
    Run run;
    QElapsedTimer clock;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            run.storedMs = double(clock.nsecsElapsed()) / 1e6;
            dialog->close();
            clock.restart();
            watch.stop();
        }
    });
    watch.start();
    clock.start();
    button->click();
    run.listedMs = double(clock.nsecsElapsed()) / 1e6;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int installments = arguments.size() > 1 ? arguments[1].toInt() : 120;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 5;
    QTextStream out(stdout);

    TestDatabase db(QStringLiteral("bench-generation"));
    db.runScript(QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (1, 'BRUNO');"));
    QList<Run> results;
    {
        BookletDatabase database(db.settings());
        BookletReport booklet(database.DSParcelas(), database.DSClientes());
        QWidget page;
        auto *tab = new GenerationTab(page, database, booklet);
        tab->TabSheet1Show();
        tab->edtParcelas()->setText(QString::number(installments));
        tab->edtValor()->setText(QStringLiteral("12345") + tab->edtValor()->locale().decimalPoint()
                                 + QStringLiteral("67"));
        tab->edtDescricao()->setText(QStringLiteral("MENSALIDADE ESCOLAR"));

        for (int i = 0; i < runs; ++i) {
            results << clickAndTime(tab->btnGerar());
            const int stored = db.count(QStringLiteral("PARCELAS"));
            if (stored != installments) {
                out << "expected " << installments << " rows, found " << stored << "\n";
                return 1;
            }
            database.fdExclui().setParam(QStringLiteral("X"), 1);
            database.fdExclui().execute();
        }
    }

    out << installments << " installments, " << runs << " runs (stored until the confirmation / list read again):\n";
    for (const Run &run : results) {
        out << QString::number(run.storedMs, 'f', 1) << " ms ("
            << QString::number(run.storedMs / std::max(installments, 1), 'f', 2) << " ms a call) / "
            << QString::number(run.listedMs, 'f', 1) << " ms\n";
    }
    return 0;
}
