/*
 * Builds the booklet's A4 page layout and puts it, with the job's document name and full-page
 * mode, on a printer before a job uses it.
 */
#include "booklet/print/BookletPrinterSetup.h"

#include <QPrinter>

namespace bookletprinter {

QPageLayout pageLayout()
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void prepare(QPrinter &printer)
{
    printer.setDocName(QStringLiteral("Report"));
    printer.setPageLayout(pageLayout());
    printer.setFullPage(true);
}

} // namespace bookletprinter
