// Printing a previewed booklet for real, to the CUPS PDF queue "PDF", reading back what reached
// the queue: the job's name, copies and collation, the pages chosen, every coupon's texts where
// the layout puts them, and a bar code that a reader decodes from the printed page.
#include "MemoryBooklet.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PageStore.h"
#include "booklet/preview/PreviewWindow.h"
#include "booklet/print/BookletPrinterSetup.h"
#include "booklet/print/PreviewPrinting.h"
#include "booklet/print/PrintChoice.h"
#include "booklet/print/PrintProgressDialog.h"
#include "shell/QuelpoApplication.h"
#include "support/DialogAnswerer.h"

#include <QDir>
#include <QLineEdit>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cups/cups.h>

namespace {

// The queue used for every printer lookup and print choice in this file; initTestCase fails the
// whole run when it is missing, rather than letting each test time out.
const QString kQueue = QStringLiteral("PDF");

// What CUPS reports about one job; a field whose attribute is absent keeps its default, so a job
// CUPS no longer knows reads as an empty name, an empty state and one copy.
struct JobAttributes
{
    QString name;
    QString state; // "completed", "processing", ...
    int copies = 1;
    QString handling; // multiple-document-handling
};

// Sends an IPP Get-Job-Attributes request for the job's URI on localhost to the default CUPS
// server, as the current CUPS user; on no response it returns the defaults instead of failing, so
// callers see the problem only in their own comparisons.
JobAttributes jobAttributes(int id)
{
    // The request is freed by cupsDoRequest, whether or not it succeeds, so only the response is
    // deleted below.
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    JobAttributes job;
    if (!response)
        return job;
    // Each attribute is looked up with its exact value tag; one sent with another tag is treated
    // as absent.
    if (ipp_attribute_t *name = ippFindAttribute(response, "job-name", IPP_TAG_NAME))
        job.name = QString::fromUtf8(ippGetString(name, 0, nullptr));
    if (ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        job.state = QString::fromUtf8(ippEnumString("job-state", ippGetInteger(state, 0)));
    if (ipp_attribute_t *copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER))
        job.copies = ippGetInteger(copies, 0);
    if (ipp_attribute_t *handling = ippFindAttribute(response, "multiple-document-handling", IPP_TAG_KEYWORD))
        job.handling = QString::fromUtf8(ippGetString(handling, 0, nullptr));
    ippDelete(response);
    return job;
}

// The PDF that cups-pdf wrote for job `id`, once the job is done and the file complete.
QString printedFile(int id)
{
    // The file name joins the job name the tests expect, "Report", with the job id: job 17 is
    // looked for at ~/PDF/Report-job_17.pdf.
    const QString path = QDir::homePath() + QStringLiteral("/PDF/Report-job_%1.pdf").arg(id);
    // Polls for up to 60 s, and each poll sends a fresh IPP request.
    const bool done = QTest::qWaitFor([&] { return jobAttributes(id).state == QLatin1String("completed"); }, 60000);
    // An empty string means the job did not complete in time or wrote no file at the expected
    // path; every caller checks isEmpty or gets an empty page list.
    if (!done || !QFileInfo::exists(path))
        return {};
    // cups-pdf may still be writing: wait for the file to stop growing.
    qint64 size = -1;
    // size starts at -1, so the first poll can never count as steady; steadiness needs two polls
    // in a row with the same size, and a size of zero never passes.
    const bool steady = QTest::qWaitFor(
        [&] {
            const qint64 now = QFileInfo(path).size();
            const bool steady = now == size && now > 0;
            size = now;
            return steady;
        },
        20000);
    // Empty again if the file kept growing for 20 s.
    return steady ? path : QString();
}

// Starts the program and aborts the whole test run through qFatal if it cannot start, for example
// when pdfinfo, pdftotext, pdftoppm or zbarimg is not installed; it waits up to 120 s and returns
// standard output only, with the exit code and standard error ignored.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        qFatal("%s could not be started", qPrintable(program));
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the page count from the "Pages:" line of pdfinfo, or -1 when there is none, so a loop
// bounded by it runs zero times.
int pageCountOf(const QString &pdf)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// -f and -l with the same number limit the text to one page, -layout keeps the columns as printed,
// and "-" sends the text to standard output.
QString pageText(const QString &pdf, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                             QString::number(page), QStringLiteral("-layout"), pdf,
                                             QStringLiteral("-")});
}

// The installment numbers printed on each page ("Parc.: N de M" in every description).
QList<QList<int>> installmentsByPage(const QString &pdf)
{
    // One inner list per page, in page order, each holding the installment numbers in the order
    // pdftotext reads them; 12 installments at five per page give
    // {{1,2,3,4,5},{6,7,8,9,10},{11,12}}.
    QList<QList<int>> pages;
    const QRegularExpression installment(QStringLiteral("Parc\\.: (\\d+) de"));
    // The loop bound calls pdfinfo again on each pass.
    for (int page = 1; page <= pageCountOf(pdf); ++page) {
        QList<int> numbers;
        auto it = installment.globalMatch(pageText(pdf, page));
        while (it.hasNext())
            numbers << it.next().captured(1).toInt();
        pages << numbers;
    }
    return pages;
}

// Where pdftotext finds `text` in a PDF: each occurrence's top-left in millimetres from the
// paper's corner.
QList<QPointF> wordPositions(const QString &pdf, const QString &text)
{
    // -bbox writes every word as a <word> element with its box in PDF points.
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The whole element content must equal text, and text is escaped so characters like "." or "$"
    // match only themselves.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                 "xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">%1</word>")
                                      .arg(QRegularExpression::escape(text)));
    QList<QPointF> found;
    auto it = word.globalMatch(boxes);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Points to millimetres by 25.4/72: an xMin of 272.1 pt becomes about 96.0 mm.
        found << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72);
    }
    return found;
}

// Page `page` of a PDF as pdftoppm draws it at `dpi`.
QImage rasterised(const QString &pdf, int page, int dpi)
{
    // The directory and page.png are deleted when it goes out of scope, after the QImage has
    // already read the file.
    QTemporaryDir dir;
    // -singlefile drops the page-number suffix, so the output is exactly page.png; if pdftoppm
    // fails, the returned image is null.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf,
                                     dir.filePath(QStringLiteral("page"))});
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

// A shown preview of `rows` installments whose pages the tests print.
struct PrintablePreview
{
    // booklet is declared before window below, so it is built first and its report exists when the
    // window is constructed with it.
    explicit PrintablePreview(int rows) : booklet(rows), window(*booklet.report, nullptr)
    {
        // Non-modal, so show() returns and the test goes on while the preview produces pages.
        window.setModal(false);
        window.show();
        // Waits with qWaitFor's default timeout until at least one page is stored and production
        // is idle; it only warns, leaving each test to fail on its own checks.
        if (!QTest::qWaitFor([this] { return window.pageStore().count() > 0 && !window.production().isProducing(); }))
            qWarning("the preview produced no page");
    }

    int print(const PrintChoice &choice)
    {
        // The choice is printed through a high-resolution printer on the queue, set up by
        // bookletprinter::prepare; the returned id is above zero for a sent job and 0 when
        // cancelled, as the tests check.
        QPrinter printer(QPrinterInfo::printerInfo(kQueue), QPrinter::HighResolution);
        bookletprinter::prepare(printer);
        return previewprinting::runJob(window, printer, choice);
    }

    MemoryBooklet booklet;
    PreviewWindow window;
};

// A choice for the queue limited to the pages written in the page field's syntax, such as "12-5"
// or "11-40".
PrintChoice pagesChoice(const QString &field)
{
    PrintChoice choice;
    choice.printerName = kQueue;
    choice.range = PrintChoice::Range::Pages;
    choice.pages = PageList::parse(field);
    return choice;
}

} // namespace

class tst_printing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode redirects the standard writable locations, so the application's files do not
        // mix with a user's own.
        QStandardPaths::setTestModeEnabled(true);
        if (QPrinterInfo::printerInfo(kQueue).isNull())
            QFAIL("the CUPS queue \"PDF\" is missing: scripts/start-cups.sh sets it up");
    }

    void everyPageWithEveryCouponAndABarCodeThatDecodes()
    {
        // 12 installments at five coupons per A4 page give three pages.
        PrintablePreview preview(12);
        PrintChoice all;
        all.printerName = kQueue;
        const int id = preview.print(all);
        QVERIFY(id > 0);
        QCOMPARE(jobAttributes(id).name, QStringLiteral("Report"));
        const QString pdf = printedFile(id);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(installmentsByPage(pdf),
                 (QList<QList<int>>{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}}));
        const QString first = pageText(pdf, 1);
        // Every text must appear on page 1; the QVERIFY2 message names the missing one.
        for (const char *text : {"Carnê de pagamento", "Vencimento:", "05/03/2025", "1.234,50", "MARIA DA SILVA",
                                 "123.456.789-09", "Código:", "Sacado:", "CPF/CNPJ:", "Parcela:"})
            QVERIFY2(first.contains(QString::fromUtf8(text)), text);

        // The first coupon's bar code, read from the printed page at 300 dpi.
        QTemporaryDir dir;
        // At 300 dpi, the top fifth of the page holds the first of the five coupons, so zbarimg
        // sees one bar code only.
        const QImage page = rasterised(pdf, 1, 300);
        const QImage firstCoupon = page.copy(0, 0, page.width(), page.height() / 5);
        QVERIFY(firstCoupon.save(dir.filePath(QStringLiteral("coupon.png"))));
        // --raw prints just the decoded data and -q suppresses the summary; trimmed() strips the
        // trailing newline.
        const QString read = run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                              dir.filePath(QStringLiteral("coupon.png"))});
        QCOMPARE(read.trimmed(), QStringLiteral("123.456.789-09"));
        // The preview stays, its pages as they were.
        QVERIFY(preview.window.isVisible());
        // Printing must not add or drop pages from the preview's store.
        QCOMPARE(preview.window.pageStore().count(), 3);
    }

    void couponsStandWhereTheLayoutPutsThem()
    {
        // Five installments fit one page, so all five coupons are on page 1.
        PrintablePreview preview(5);
        PrintChoice all;
        all.printerName = kQueue;
        const QString pdf = printedFile(preview.print(all));
        QVERIFY(!pdf.isEmpty());
        const QList<QPointF> printed = wordPositions(pdf, QStringLiteral("Vencimento:"));
        QCOMPARE(printed.size(), 5);

        // Across: where the text starts, exactly. Down: where each bar code's bars begin on the
        // page rasterised at 300 dpi (pdftotext's word tops depend on the font's stated ascent,
        // which the queue's PDF rewriting changes).
        const QImage page = rasterised(pdf, 1, 300);
        // Millimetres to 300-dpi pixels, truncated: 25.4 mm gives 300, 40 mm gives 472, 3.704 mm
        // gives 43.
        const auto pixels = [](double millimetres) { return int(millimetres / 25.4 * 300); };
        for (int coupon = 0; coupon < 5; ++coupon) {
            // A 6.350 mm top margin and a 54.769 mm pitch: the second coupon (index 1) starts at
            // 61.119 mm.
            const double couponTop = 6.350 + coupon * 54.769;
            // The text must start at 6.350 + 89.959 = 96.309 mm across, within 0.5 mm.
            QVERIFY2(std::abs(printed[coupon].x() - (6.350 + 89.959)) < 0.5,
                     qPrintable(QStringLiteral("coupon %1 text at %2 mm").arg(coupon + 1).arg(printed[coupon].x())));
            // The bars hang from 27.781 mm into the coupon, from 3.704 mm across.
            int barsTop = -1;
            // Scans rows from 25.5 to 45 mm into the coupon and stops at the first row where more
            // than a third of the pixels between 3.704 and 40 mm across are dark; with the numbers
            // above that threshold is (472 - 43) / 3 = 143.
            for (int y = pixels(couponTop + 25.5); y < pixels(couponTop + 45) && barsTop < 0; ++y) {
                int ink = 0;
                for (int x = pixels(6.350 + 3.704); x < pixels(6.350 + 40); ++x)
                    ink += qGray(page.pixel(x, y)) < 128;
                if (ink > (pixels(40) - pixels(3.704)) / 3)
                    barsTop = y;
            }
            // If no row passed, barsTop stays -1, the result is negative and the comparison below
            // fails.
            const double barsTopMm = barsTop * 25.4 / 300;
            QVERIFY2(std::abs(barsTopMm - (couponTop + 27.781)) < 0.5,
                     qPrintable(QStringLiteral("coupon %1 bars at %2 mm").arg(coupon + 1).arg(barsTopMm)));
        }
    }

    void chosenPagesOnly_data()
    {
        // Each row gives a choice and the installment numbers expected on each printed page; with
        // 60 installments at five per page, page k holds 5k-4 to 5k.
        QTest::addColumn<PrintChoice>("choice");
        QTest::addColumn<QList<QList<int>>>("printed"); // installment numbers on each printed page
        PrintChoice current;
        current.printerName = kQueue;
        current.range = PrintChoice::Range::CurrentPage;
        // Current page 3 holds installments 11 to 15.
        current.currentPage = 3;
        QTest::newRow("the current page") << current << QList<QList<int>>{{11, 12, 13, 14, 15}};
        // The range is written backwards, yet pages 5 and 12 come out in ascending order.
        QTest::newRow("12-5 is pages 5 and 12")
            << pagesChoice(QStringLiteral("12-5")) << QList<QList<int>>{{21, 22, 23, 24, 25}, {56, 57, 58, 59, 60}};
        // The booklet has 12 pages, so 11-40 keeps only pages 11 and 12.
        QTest::newRow("pages beyond the last are dropped")
            << pagesChoice(QStringLiteral("11-40")) << QList<QList<int>>{{51, 52, 53, 54, 55}, {56, 57, 58, 59, 60}};
        PrintChoice odd;
        odd.printerName = kQueue;
        // The range keeps its default, and odd parity picks pages 1, 3, 5, 7, 9 and 11.
        odd.parity = PageParity::Odd;
        QTest::newRow("odd pages of all")
            << odd << QList<QList<int>>{{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 25},
                                        {31, 32, 33, 34, 35}, {41, 42, 43, 44, 45}, {51, 52, 53, 54, 55}};
        // Even parity within 1-5 picks pages 2 and 4.
        PrintChoice even = pagesChoice(QStringLiteral("1-5"));
        even.parity = PageParity::Even;
        QTest::newRow("even pages of a range")
            << even << QList<QList<int>>{{6, 7, 8, 9, 10}, {16, 17, 18, 19, 20}};
    }

    void chosenPagesOnly()
    {
        QFETCH(PrintChoice, choice);
        QFETCH(QList<QList<int>>, printed);
        // Printing must still reach the pages the preview has not produced yet.
        PrintablePreview preview(60); // 12 pages; the preview has produced only the first portion
        const QString pdf = printedFile(preview.print(choice));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(installmentsByPage(pdf), printed);
    }

    void fromThePrintDialog()
    {
        PrintablePreview preview(60);
        // Queued to run once the print dialog's own event loop spins; it acts only if the active
        // modal widget is titled "Imprimir", then types into the page field and clicks OK.
        QTimer::singleShot(0, this, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->windowTitle() != QStringLiteral("Imprimir"))
                return;
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("pageField"));
            field->setFocus();
            // Same field text as the data row above, so the same pages, 5 and 12, are expected.
            QTest::keyClicks(field, QStringLiteral("12-5"));
            dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        });
        const int id = previewprinting::print(preview.window);
        QVERIFY(id > 0);
        QCOMPARE(jobAttributes(id).name, QStringLiteral("Report"));
        QCOMPARE(installmentsByPage(printedFile(id)), (QList<QList<int>>{{21, 22, 23, 24, 25}, {56, 57, 58, 59, 60}}));
    }

    void copiesAndCollationReachTheQueue()
    {
        // Six installments give two pages.
        PrintablePreview preview(6);
        PrintChoice choice;
        choice.printerName = kQueue;
        choice.copies = 2;
        choice.collate = false;
        const int uncollated = preview.print(choice);
        QVERIFY(uncollated > 0);
        QCOMPARE(jobAttributes(uncollated).copies, 2);
        // Uncollated copies reach the queue as this multiple-document-handling keyword.
        QCOMPARE(jobAttributes(uncollated).handling, QStringLiteral("separate-documents-uncollated-copies"));
        // Printing again from the same preview prints again, from the stored values.
        choice = PrintChoice();
        choice.printerName = kQueue;
        const int again = preview.print(choice);
        QVERIFY(again > uncollated);
        QCOMPARE(jobAttributes(again).copies, 1);
        QCOMPARE(pageCountOf(printedFile(again)), 2);
    }

    void anotherPaperIsLaidOutAnewAndBack()
    {
        PrintablePreview preview(12);
        const Page before = preview.window.pageStore().page(1);
        QPrinter printer(QPrinterInfo::printerInfo(kQueue), QPrinter::HighResolution);
        bookletprinter::prepare(printer);
        // Replaces the layout prepare set with Letter, portrait, without margins.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        PrintChoice all;
        all.printerName = kQueue;
        const QString pdf = printedFile(previewprinting::runJob(preview.window, printer, all));
        QVERIFY(!pdf.isEmpty());
        // Letter is shorter than A4: four coupons to a page.
        QCOMPARE(installmentsByPage(pdf), (QList<QList<int>>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
        // 612 x 792 points is US Letter.
        QVERIFY(run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("612 x 792 pts")));
        // The booklet is A4 again, the preview's pages untouched.
        QCOMPARE(preview.booklet.report->pagePaperSize(), BookletReport::paperSize());
        QCOMPARE(preview.window.pageStore().page(1), before);
    }

    void cancelSendsNothingAndKeepsThePreview()
    {
        // Long enough that the cancel click lands while pages are still being printed.
        PrintablePreview preview(2000); // 400 pages
        // File list taken before printing, to show afterwards that no PDF reached the queue.
        const QStringList before = QDir(QDir::homePath() + QStringLiteral("/PDF")).entryList(QDir::Files);
        PrintChoice all;
        all.printerName = kQueue;
        QString seen;
        QTimer poll;
        // Polls every millisecond while print runs; once the progress dialog shows a page text it
        // records title and text, clicks Cancel and stops, so it clicks only once.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *progress = qobject_cast<PrintProgressDialog *>(QApplication::activeModalWidget());
            if (!progress || !progress->text().startsWith(QStringLiteral("Imprimindo a página")))
                return;
            seen = progress->windowTitle() + u'|' + progress->text();
            progress->cancelButton()->click();
            poll.stop();
        });
        poll.start(1);
        const int id = preview.print(all);
        // 0 is the id of a job that was cancelled before anything was sent.
        QCOMPARE(id, 0);
        // The count is not known yet: the booklet is being produced as it is printed.
        QVERIFY2(QRegularExpression(QStringLiteral("^Imprimindo\\|Imprimindo a página \\d+ do relatório Report em PDF$"))
                     .match(seen)
                     .hasMatch(),
                 qPrintable(seen));
        QVERIFY(preview.window.isVisible());
        QVERIFY(!preview.window.isStopped());
        // Neither a new PDF in ~/PDF nor a quelpo-print-* temporary file may remain.
        QCOMPARE(QDir(QDir::homePath() + QStringLiteral("/PDF")).entryList(QDir::Files), before);
        QCOMPARE(QDir::temp().entryList({QStringLiteral("quelpo-print-*")}, QDir::Files), QStringList());
    }
};

int main(int argc, char *argv[])
{
    // The application object is created before the test object, so the tests' widgets can be
    // built; qExec receives the command line for test selection.
    QuelpoApplication application(argc, argv);
    tst_printing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printing.moc"
