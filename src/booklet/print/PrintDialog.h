#pragma once

#include "booklet/print/PrintChoice.h"

#include <QDialog>
#include <QPrinter>
#include <functional>

// The print dialog "Imprimir": the printer, the page range, the copies and collation, and all,
// odd or even pages. It starts from the stored values every time it opens. OK checks, in order,
// that the chosen pages hold at least one page of the booklet, reads the copies, and that the
// printer can print; each failure says why and keeps the dialog open.
class PrintDialog : public QDialog
{
    Q_OBJECT

public:
    // Produces the booklet up to a page (fewer when the booklet is shorter) and returns how many
    // pages exist then.
    using PagesUpTo = std::function<int(int page)>;

    PrintDialog(int currentPage, PagesUpTo pagesUpTo, QWidget *parent = nullptr);
    ~PrintDialog() override;

    PrintChoice choice() const;
    // The chosen printer with the choice's copies and collation, its page layout the booklet's
    // (A4 portrait, 6.35 mm margins) unless changed in its properties.
    QPrinter &printer();

public Q_SLOTS:
    void accept() override;
};
