// bench_startup [clients [first|middle]]
//
// Start-up with a long client list against a short one: the time from the start of the program
// until its main window is shown with client 1 selected, and the memory the process held at its
// peak, each with 100,000 clients (or as many as told) and with 10, in processes of their own on
// databases of their own on the local server. Prints both figures and their ratios. Client 1's
// name sorts first in the list, or in its middle with "middle". Then the time that opening the
// selector's list takes, the one list of clients that a user scrolls through.
#include "dbcontrols/DBLookupComboBox.h"
#include "shell/Form2.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextStream>

namespace {

// The process's peak resident memory, in kB.
long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// One start-up in this process: prints "milliseconds kB".
int startOnce(int argc, char *argv[], const QString &database)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    ConnectionSettings settings = ConnectionSettings::fixed();
    settings.database = database;
    Form2 window(settings);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents();
    const double startUpMs = clock.nsecsElapsed() / 1e6;
    const long startUpKb = peakMemoryKb();
    // Then the selector's list opened.
    auto *selector = window.findChild<DBLookupComboBox *>(QStringLiteral("DBLookupComboBox1"));
    clock.restart();
    selector->showPopup();
    const double listMs = clock.nsecsElapsed() / 1e6;
    selector->hidePopup();
    QTextStream(stdout) << startUpMs << ' ' << startUpKb << ' ' << listMs << '\n';
    return 0;
}

// Clients named so that client 1 sorts first, or in the middle of the list.
void fill(TestDatabase &db, int clients, bool middle)
{
    db.runScript(QStringLiteral("SET TERM ^ ;\n"
                                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
                                "  WHILE (I <= %1) DO BEGIN\n"
                                "    INSERT INTO CLIENTES (ID, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF, CEP)\n"
                                "      VALUES (:I, 'CLIENTE ' || LPAD(:I, 7, '0'), '123.456.789-09',\n"
                                "              'RUA DAS FLORES DO CAMPO', '123', 'RECIFE', 'PE', '50000-000');\n"
                                "    I = I + 1;\n"
                                "  END\n"
                                "END^\n"
                                "SET TERM ; ^\n")
                     .arg(clients));
    if (middle)
        db.runScript(QStringLiteral("UPDATE CLIENTES SET NOME = 'CLIENTE ' || LPAD(%1, 7, '0') || 'A' WHERE ID = 1;")
                         .arg(clients / 2));
}

struct Figures
{
    double ms = 0;
    double kb = 0;
    double listMs = 0;
};

struct Runs
{
    QList<double> times, memories, lists;

    void add(const QByteArray &output)
    {
        const QList<QByteArray> parts = output.trimmed().split(' ');
        times << parts.value(0).toDouble();
        memories << parts.value(1).toDouble();
        lists << parts.value(2).toDouble();
    }
    Figures median()
    {
        for (QList<double> *figures : {&times, &memories, &lists})
            std::sort(figures->begin(), figures->end());
        const qsizetype middle = times.size() / 2;
        return {times[middle], memories[middle], lists[middle]};
    }
};

QByteArray startUp(const QString &program, const QString &database)
{
    QProcess child;
    child.start(program, {QStringLiteral("--start"), database});
    child.waitForFinished(120000);
    return child.readAllStandardOutput();
}

// The medians of nine start-ups on each database, each in a process of its own, taken in turn
// so that a machine busy for a while weighs on both alike.
std::pair<Figures, Figures> measure(const QString &program, const QString &few, const QString &many)
{
    Runs small, large;
    for (int run = 0; run < 9; ++run) {
        small.add(startUp(program, few));
        large.add(startUp(program, many));
    }
    return {small.median(), large.median()};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--start")
        return startOnce(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int clients = arguments.size() > 1 ? arguments[1].toInt() : 100000;
    const bool middle = arguments.value(2) == QLatin1String("middle");
    QTextStream out(stdout);

    TestDatabase few(QStringLiteral("bench_startup_few"));
    fill(few, 10, middle);
    TestDatabase many(QStringLiteral("bench_startup_many"));
    fill(many, clients, middle);

    const QString program = QCoreApplication::applicationFilePath();
    const auto [small, large] = measure(program, few.settings().database, many.settings().database);
    out << QStringLiteral("client 1 sorts %1\n").arg(middle ? QStringLiteral("in the middle") : QStringLiteral("first"));
    out << QStringLiteral("%1 clients: %2 ms, peak %3 MB\n").arg(10).arg(small.ms, 0, 'f', 0).arg(small.kb / 1024, 0, 'f', 1);
    out << QStringLiteral("%1 clients: %2 ms, peak %3 MB\n").arg(clients).arg(large.ms, 0, 'f', 0).arg(large.kb / 1024, 0, 'f', 1);
    out << QStringLiteral("ratio: time %1, memory %2\n").arg(large.ms / small.ms, 0, 'f', 2).arg(large.kb / small.kb, 0, 'f', 2);
    out << QStringLiteral("opening the selector's list: %1 ms with %2 clients, %3 ms with %4\n")
               .arg(small.listMs, 0, 'f', 1).arg(10).arg(large.listMs, 0, 'f', 1).arg(clients);
    return 0;
}
