#pragma once

#include <QPageLayout>

class QPrinter;

// How every booklet job starts on its printer.
namespace bookletprinter {

// A4 portrait with the booklet's 6.35 mm margins, full page: the page's origin is the paper's
// corner, wherever the printer's printable area begins.
QPageLayout pageLayout();

// Document name "Report" (the job's name in the queue), the booklet's page layout, full page.
void prepare(QPrinter &printer);

} // namespace bookletprinter
