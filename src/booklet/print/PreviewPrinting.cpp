/*
 * Prints from the preview. The print dialog chooses a printer and pages; a BookletPrintJob then
 * runs in slices inside the progress dialog's modal loop until it ends. A failure reported by the
 * job is only rethrown once that loop has returned.
 */
#include "booklet/print/PreviewPrinting.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PageView.h"
#include "booklet/preview/PreviewWindow.h"
#include "booklet/print/BookletPrintJob.h"
#include "booklet/print/PrintDialog.h"
#include "booklet/print/PrintProgressDialog.h"
#include "shell/Dialogs.h"

#include <QPrinter>

namespace previewprinting {

int print(PreviewWindow &preview)
{
    PageProduction &production = preview.production();
    // Pages up to `page` are produced before counting, so the dialog sees the real count up to
    // that point, and a shorter booklet shows as a smaller count.
    const PrintDialog::PagesUpTo pagesUpTo = [&production](int page) {
        production.produceNow(page);
        return production.producedCount();
    };
    PrintDialog dialog(preview.pageView()->currentPage(), pagesUpTo, &preview);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return runJob(preview, dialog.printer(), dialog.choice());
}

int runJob(PreviewWindow &preview, QPrinter &printer, const PrintChoice &choice)
{
    BookletPrintJob job(preview.report(), preview.pageStore(), preview.production(), printer, choice);
    PrintProgressDialog progress(printer.printerName(), &preview);
    std::exception_ptr failure;
    QObject::connect(&job, &BookletPrintJob::sending, &progress, &PrintProgressDialog::showPage);
    QObject::connect(&progress, &PrintProgressDialog::cancelRequested, &job, &BookletPrintJob::cancel);
    QObject::connect(&job, &BookletPrintJob::failed, &progress, [&failure](std::exception_ptr e) { failure = e; });
    // The job's end closes the progress dialog, which returns from the exec() below.
    QObject::connect(&job, &BookletPrintJob::ended, &progress, &QDialog::accept);
    try {
        job.start();
    } catch (const std::exception &unprepared) {
        showWarning(QString::fromStdString(unprepared.what()));
        return 0;
    }
    progress.exec();
    if (failure) {
        // The stored failure is rethrown inside a callable handed to runAction.
        runAction([failure] { std::rethrow_exception(failure); });
        return 0;
    }
    return job.cupsJobId();
}

} // namespace previewprinting
