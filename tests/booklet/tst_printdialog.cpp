// The print dialog "Imprimir" as the user meets it, over the CUPS queues of this machine (the PDF
// queue is the default printer): its start values, the page field and the copies box, what OK
// refuses and what it hands to printing, the collation picture and the printer's properties.
#include "booklet/print/CollationPicture.h"
#include "booklet/print/PrintDialog.h"
#include "shell/Dialogs.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

namespace {

using Pages = QList<int>;

// A dialog over a booklet of `pageCount` pages, shown and active; not modal, so that a dialog
// answerer sees only the warnings over it.
struct OpenDialog
{
    explicit OpenDialog(int pages = 5, int shownPage = 1)
        : pageCount(pages), dialog(shownPage, [this](int page) {
              highestAsked = std::max(highestAsked, page);
              return std::min(page, pageCount);
          })
    {
        dialog.setModal(false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    template <typename Widget>
    Widget *child(const char *name)
    {
        return dialog.findChild<Widget *>(QLatin1String(name));
    }
    QRadioButton *option(const char *name) { return child<QRadioButton>(name); }
    QLineEdit *pageField() { return child<QLineEdit>("pageField"); }
    QSpinBox *copiesBox() { return child<QSpinBox>("copiesBox"); }
    QPushButton *okButton() { return child<QPushButton>("okButton"); }
    void choose(const char *range, const QString &pages, int parity)
    {
        option(range)->click();
        if (!pages.isEmpty())
            QTest::keyClicks(pageField(), pages);
        child<QComboBox>("parityList")->setCurrentIndex(parity);
    }

    int pageCount;
    int highestAsked = 0;
    PrintDialog dialog;
};

QPageLayout bookletLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                       QPageLayout::Millimeter);
}

bool sameLayout(const QPageLayout &a, const QPageLayout &b)
{
    const QMarginsF ma = a.margins(QPageLayout::Millimeter);
    const QMarginsF mb = b.margins(QPageLayout::Millimeter);
    auto near = [](qreal x, qreal y) { return std::abs(x - y) < 0.01; };
    return a.pageSize().isEquivalentTo(b.pageSize()) && a.orientation() == b.orientation()
           && near(ma.left(), mb.left()) && near(ma.top(), mb.top()) && near(ma.right(), mb.right())
           && near(ma.bottom(), mb.bottom());
}

bool lpadmin(const QStringList &arguments)
{
    QProcess run;
    run.start(QStringLiteral("lpadmin"), arguments);
    return run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

} // namespace

class tst_printdialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startValues()
    {
        PrintDialog modal(1, [](int page) { return page; });
        QVERIFY(modal.isModal());

        OpenDialog open;
        PrintDialog &dialog = open.dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Imprimir"));
        QVERIFY(open.okButton()->isDefault());
        QCOMPARE(open.okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(open.child<QPushButton>("cancelButton")->text(), QStringLiteral("Cancelar"));

        // The queues CUPS offers, sorted, the default one chosen.
        auto *printers = open.child<QComboBox>("printerList");
        QStringList names = QPrinterInfo::availablePrinterNames();
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QStringList listed;
        for (int i = 0; i < printers->count(); ++i) {
            listed << printers->itemText(i);
            QVERIFY(!printers->itemIcon(i).isNull());
        }
        QCOMPARE(listed, names);
        QCOMPARE(printers->currentText(), QStringLiteral("PDF"));
        QCOMPARE(open.child<QPushButton>("propertiesButton")->text(), QStringLiteral("&Propriedades"));
        QCOMPARE(open.child<QLabel>("typeLabel")->text(), QStringLiteral("Generic CUPS-PDF Printer (w/ options)"));
        // The PDF queue has no location: its name stands instead.
        QCOMPARE(open.child<QLabel>("whereLabel")->text(), QStringLiteral("PDF"));

        QVERIFY(open.option("allPages")->isChecked());
        QCOMPARE(open.option("currentPage")->text(), QStringLiteral("Página atual"));
        QCOMPARE(open.option("pagesOption")->text(), QStringLiteral("Páginas"));
        QCOMPARE(open.pageField()->text(), QString());
        QCOMPARE(open.child<QLabel>("pageHelp")->text(),
                 QStringLiteral("Informar números de página e/ou intervalos separados por vírgulas. Exemplo: 1,3,5-12."));
        QCOMPARE(open.copiesBox()->text(), QStringLiteral("1"));
        auto *collate = open.child<QCheckBox>("collateBox");
        QCOMPARE(collate->text(), QStringLiteral("&Agrupar"));
        QVERIFY(collate->isChecked());
        QVERIFY(open.child<CollationPicture>("collatePicture")->collated());
        auto *parity = open.child<QComboBox>("parityList");
        QCOMPARE(parity->count(), 3);
        QCOMPARE(parity->itemText(0), QStringLiteral("Todas as páginas na faixa"));
        QCOMPARE(parity->itemText(1), QStringLiteral("Páginas impares"));
        QCOMPARE(parity->itemText(2), QStringLiteral("Páginas pares"));
        QCOMPARE(parity->currentIndex(), 0);
        // No background-printing box, no print-to-file section.
        QCOMPARE(dialog.findChildren<QCheckBox *>().size(), 1);

        const PrintChoice chosen = dialog.choice();
        QCOMPARE(chosen.printerName, QStringLiteral("PDF"));
        QCOMPARE(chosen.range, PrintChoice::Range::All);
        QCOMPARE(chosen.parity, PageParity::All);
        QCOMPARE(chosen.copies, 1);
        QVERIFY(chosen.collate);

        QPrinter &printer = dialog.printer();
        QCOMPARE(printer.printerName(), QStringLiteral("PDF"));
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(printer.docName(), QStringLiteral("Report"));
        QVERIFY(printer.fullPage());
        QCOMPARE(printer.copyCount(), 1);
        QVERIFY(printer.collateCopies());
        QVERIFY(sameLayout(printer.pageLayout(), bookletLayout()));
        QCOMPARE(printer.resolution(),
                 QPrinter(QPrinterInfo::printerInfo(QStringLiteral("PDF")), QPrinter::HighResolution).resolution());
    }

    void pageField()
    {
        OpenDialog open;
        QLineEdit *field = open.pageField();

        // A click into the field chooses "Páginas" before anything is typed.
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(open.option("pagesOption")->isChecked());
        QTest::keyClicks(field, QStringLiteral("1-3"));

        open.option("allPages")->click();
        QCOMPARE(field->text(), QString());

        // Typing into the field (it keeps the focus after the click) chooses "Páginas" again.
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("2,4"));
        QVERIFY(open.option("pagesOption")->isChecked());
        QCOMPARE(open.dialog.choice().range, PrintChoice::Range::Pages);

        open.option("currentPage")->click();
        QCOMPARE(field->text(), QString());
        QCOMPARE(open.dialog.choice().range, PrintChoice::Range::CurrentPage);
    }

    void copiesBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a number stays") << "25" << 0 << "25";
        QTest::newRow("three characters at most") << "1234" << 0 << "123";
        QTest::newRow("letters become 1 on leaving") << "ab" << 0 << "1";
        QTest::newRow("a number and a letter become 1") << "2x" << 0 << "1";
        QTest::newRow("an empty box becomes 1") << "" << 0 << "1";
        QTest::newRow("no copies at all become 1") << "0" << 0 << "1";
        QTest::newRow("the spin stops at 999") << "999" << int(Qt::Key_Up) << "999";
        QTest::newRow("the spin goes up") << "998" << int(Qt::Key_Up) << "999";
        QTest::newRow("the spin stops at 1") << "1" << int(Qt::Key_Down) << "1";
        QTest::newRow("the spin goes down") << "2" << int(Qt::Key_Down) << "1";
    }

    void copiesBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        OpenDialog open;
        QSpinBox *box = open.copiesBox();
        box->setValue(7); // so that a text merely put back would show
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        if (key)
            QTest::keyClick(box, Qt::Key(key));
        open.pageField()->setFocus(); // leaving the box
        QTRY_VERIFY(!box->hasFocus());
        QCOMPARE(box->text(), shown);
        QCOMPARE(open.dialog.choice().copies, shown.toInt());
        QCOMPARE(open.dialog.printer().copyCount(), shown.toInt());
    }

    void enterInTheCopiesBoxSettlesItAndPrints()
    {
        OpenDialog open;
        QSpinBox *box = open.copiesBox();
        box->setValue(7);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(open.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(open.dialog.choice().copies, 1);
        QCOMPARE(open.dialog.printer().copyCount(), 1);
    }

    // OK with a choice that keeps no page of the booklet says so and leaves the dialog open.
    void okWithNoPage_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("shownPage");

        QTest::newRow("an empty page field") << QByteArray("pagesOption") << "" << 0 << 5 << 1;
        QTest::newRow("no digit in the page field") << QByteArray("pagesOption") << "abc" << 0 << 5 << 1;
        QTest::newRow("page 0") << QByteArray("pagesOption") << "0" << 0 << 5 << 1;
        QTest::newRow("pages beyond the last") << QByteArray("pagesOption") << "7-9" << 0 << 5 << 1;
        QTest::newRow("odd pages of even pages") << QByteArray("pagesOption") << "2,4" << 1 << 5 << 1;
        QTest::newRow("even pages of a one-page booklet") << QByteArray("allPages") << "" << 2 << 1 << 1;
        QTest::newRow("even pages of page 3") << QByteArray("currentPage") << "" << 2 << 5 << 3;
    }

    void okWithNoPage()
    {
        QFETCH(QByteArray, range);
        QFETCH(QString, pages);
        QFETCH(int, parity);
        QFETCH(int, pageCount);
        QFETCH(int, shownPage);
        OpenDialog open(pageCount, shownPage);
        open.choose(range.constData(), pages, parity);

        DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        QTest::mouseClick(open.okButton(), Qt::LeftButton);
        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().caption, currentApplicationTitle());
        QCOMPARE(answer.seen().icon, QMessageBox::Warning);
        QCOMPARE(answer.seen().text, QStringLiteral("Nenhuma página informada."));
        QVERIFY(open.dialog.isVisible());
        QCOMPARE(open.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(open.pageField()->text(), pages);
    }

    // OK with pages to print closes the dialog, having produced no more of the booklet than it
    // needed to know that.
    void okWithPages_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<Pages>("printed");
        QTest::addColumn<int>("highestAsked"); // OK produces the booklet up to the first chosen page only

        QTest::newRow("12-5 of 60 pages") << QByteArray("pagesOption") << "12-5" << 0 << 60 << 1 << Pages{5, 12} << 5;
        QTest::newRow("odd pages of all 5") << QByteArray("allPages") << "" << 1 << 5 << 1 << Pages{1, 3, 5} << 1;
        QTest::newRow("even pages of all 5") << QByteArray("allPages") << "" << 2 << 5 << 1 << Pages{2, 4} << 2;
        QTest::newRow("all of a long booklet") << QByteArray("allPages") << "" << 0 << 2000 << 1 << Pages{} << 1;
        QTest::newRow("the page shown") << QByteArray("currentPage") << "" << 0 << 5 << 3 << Pages{3} << 3;
        QTest::newRow("a huge range of 3 pages") << QByteArray("pagesOption") << "1-999999999" << 0 << 3 << 1
                                                 << Pages{1, 2, 3} << 1;
        QTest::newRow("some pages beyond the last") << QByteArray("pagesOption") << "2,5-7" << 0 << 3 << 1 << Pages{2} << 2;
    }

    void okWithPages()
    {
        QFETCH(QByteArray, range);
        QFETCH(QString, pages);
        QFETCH(int, parity);
        QFETCH(int, pageCount);
        QFETCH(int, shownPage);
        QFETCH(Pages, printed);
        QFETCH(int, highestAsked);
        OpenDialog open(pageCount, shownPage);
        open.choose(range.constData(), pages, parity);

        DialogAnswerer none(DialogAnswerer::pressButton(QStringLiteral("OK")), 0);
        QTest::mouseClick(open.okButton(), Qt::LeftButton);
        QCOMPARE(none.count(), 0);
        QCOMPARE(open.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!open.dialog.isVisible());
        QCOMPARE(open.highestAsked, highestAsked);
        if (!printed.isEmpty())
            QCOMPARE(open.dialog.choice().pagesOf(pageCount), printed);
        else
            QCOMPARE(open.dialog.choice().pagesOf(pageCount).size(), pageCount);
    }

    void collationPicture()
    {
        OpenDialog open;
        auto *picture = open.child<CollationPicture>("collatePicture");
        auto *collate = open.child<QCheckBox>("collateBox");
        const QImage collated = picture->grab().toImage();

        QTest::mouseClick(collate, Qt::LeftButton);
        QVERIFY(!collate->isChecked());
        QVERIFY(!picture->collated());
        QVERIFY(picture->grab().toImage() != collated);
        QVERIFY(!open.dialog.choice().collate);
        QVERIFY(!open.dialog.printer().collateCopies());

        QTest::mouseClick(collate, Qt::LeftButton);
        QVERIFY(picture->collated());
        QCOMPARE(picture->grab().toImage(), collated);
        QVERIFY(open.dialog.printer().collateCopies());
    }

    // "Propriedades" opens what Qt offers for the queue; what the user changes there stays,
    // what they cancel does not.
    void properties()
    {
        OpenDialog open;
        auto *properties = open.child<QPushButton>("propertiesButton");
        auto turnAndAnswer = [](const QString &button) {
            return [button](QWidget *setup) {
                auto *landscape = setup->findChild<QRadioButton *>(QStringLiteral("landscape"));
                QVERIFY(landscape);
                landscape->click();
                DialogAnswerer::pressButton(button)(setup);
            };
        };
        {
            DialogAnswerer answer(turnAndAnswer(QStringLiteral("Cancel")));
            properties->click();
            QVERIFY(answer.answered());
            QVERIFY(sameLayout(open.dialog.printer().pageLayout(), bookletLayout()));
        }
        {
            DialogAnswerer answer(turnAndAnswer(QStringLiteral("OK")));
            properties->click();
            QVERIFY(answer.answered());
        }
        const QPageLayout layout = open.dialog.printer().pageLayout();
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        QVERIFY(layout.pageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
        QVERIFY(open.dialog.printer().fullPage());
        QCOMPARE(open.dialog.printer().docName(), QStringLiteral("Report"));
    }

    // A second queue with a location shows it under "Onde"; a queue that is removed while the
    // dialog is open is refused on OK with a warning, and the dialog stays.
    void queueWithLocationThatGoes()
    {
        const QString queue = QStringLiteral("QuelpoDialogTest");
        lpadmin({QStringLiteral("-x"), queue});
        QVERIFY(lpadmin({QStringLiteral("-p"), queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                         QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"),
                         QStringLiteral("-L"), QStringLiteral("Sala 2"), QStringLiteral("-E")}));
        struct Removal
        {
            QString queue;
            ~Removal() { lpadmin({QStringLiteral("-x"), queue}); }
        } removal{queue};

        OpenDialog open;
        auto *printers = open.child<QComboBox>("printerList");
        QCOMPARE(printers->currentText(), QStringLiteral("PDF"));
        printers->setCurrentIndex(printers->findText(queue));
        QCOMPARE(open.child<QLabel>("whereLabel")->text(), QStringLiteral("Sala 2"));
        QCOMPARE(open.dialog.printer().printerName(), queue);
        QCOMPARE(open.dialog.choice().printerName, queue);
        QVERIFY(sameLayout(open.dialog.printer().pageLayout(), bookletLayout()));

        QVERIFY(lpadmin({QStringLiteral("-x"), queue}));
        DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
        QTest::mouseClick(open.okButton(), Qt::LeftButton);
        QVERIFY(answer.answered());
        QCOMPARE(answer.seen().icon, QMessageBox::Warning);
        QVERIFY2(answer.seen().text.contains(queue), qPrintable(answer.seen().text));
        QVERIFY(open.dialog.isVisible());
        QCOMPARE(open.dialog.result(), int(QDialog::Rejected));
    }

    // Runs again in a program that reaches no CUPS server at all.
    void withoutPrinters()
    {
        if (qEnvironmentVariableIsSet("QUELPO_NO_PRINTERS_RUN")) {
            OpenDialog open;
            QVERIFY(!open.child<QComboBox>("printerList"));
            QVERIFY(!open.child<QPushButton>("propertiesButton"));
            QCOMPARE(open.child<QLabel>("noPrinterText")->text(),
                     QStringLiteral("Não há impressoras conectadas ao seu computador."));
            QCOMPARE(open.dialog.choice().printerName, QString());

            DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("OK")));
            QTest::mouseClick(open.okButton(), Qt::LeftButton);
            QVERIFY(answer.answered());
            QCOMPARE(answer.seen().icon, QMessageBox::Warning);
            QCOMPARE(answer.seen().text, QStringLiteral("Não há impressoras conectadas ao seu computador."));
            QVERIFY(open.dialog.isVisible());
            return;
        }
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUELPO_NO_PRINTERS_RUN"), QStringLiteral("1"));
        environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("withoutPrinters")});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAll().constData());
    }
};

int main(int argc, char *argv[])
{
    QuelpoApplication application(argc, argv);
    tst_printdialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printdialog.moc"
