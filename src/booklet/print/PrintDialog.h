#pragma once

#include "booklet/print/PrintChoice.h"

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <functional>

class CollationPicture;
class CopiesBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *makePrinterGroup();
    QGroupBox *makeRangeGroup();
    QGroupBox *makeCopiesGroup();
    void selectPrinter(const QString &name);
    void openProperties();
    bool choosesSomePage(const PrintChoice &chosen) const;
    bool printerCanPrint();

    int m_currentPage;
    PagesUpTo m_pagesUpTo;
    QPrinter m_printer;
    // The booklet's page layout, or the one chosen in "Propriedades"; a change of printer keeps it.
    QPageLayout m_pageLayout;

    QComboBox *m_printerList = nullptr; // none when there is no printer at all
    QLabel *m_typeLabel = nullptr;
    QLabel *m_whereLabel = nullptr;
    QRadioButton *m_allPages = nullptr;
    QRadioButton *m_currentPageOption = nullptr;
    QRadioButton *m_pagesOption = nullptr;
    QLineEdit *m_pageField = nullptr;
    CopiesBox *m_copiesBox = nullptr;
    QCheckBox *m_collateBox = nullptr;
    CollationPicture *m_collatePicture = nullptr;
    QComboBox *m_parityList = nullptr;
};
