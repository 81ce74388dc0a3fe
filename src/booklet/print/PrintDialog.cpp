/*
 * Builds the modal print dialog from fresh widgets and the booklet's page layout, and turns its
 * state into a PrintChoice and a configured QPrinter. The constructor builds the printer, range
 * and copies groups. Choosing a printer in the list goes through selectPrinter, which points
 * m_printer at that queue and reapplies m_pageLayout. "Propriedades" can replace that layout. OK
 * runs accept(), which checks the pages through the PagesUpTo callback, then the copies text, then
 * the printer. Callers read choice() and printer() once the dialog is accepted.
 */
#include "booklet/print/PrintDialog.h"

#include "booklet/print/BookletPrinterSetup.h"

#include "booklet/print/CollationPicture.h"
#include "booklet/print/CopiesBox.h"
#include "booklet/print/PrinterIcon.h"
#include "shell/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The same text is shown inside the printer group when no queue exists and as the warning when OK
// finds none, so both read alike.
const QString kNoPrinter = QStringLiteral("Não há impressoras conectadas ao seu computador.");

// Sorted ignoring case, so the list order does not depend on how the system reports queues or on
// capitals in their names.
QStringList sortedPrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QLabel *labelFor(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// A current page below 1 is raised to 1, so Range::CurrentPage never asks for page 0 or a negative
// page.
PrintDialog::PrintDialog(int currentPage, PagesUpTo pagesUpTo, QWidget *parent)
    : QDialog(parent), m_currentPage(std::max(1, currentPage)), m_pagesUpTo(std::move(pagesUpTo)),
      m_printer(QPrinter::HighResolution), m_pageLayout(bookletprinter::pageLayout())
{
    setObjectName(QStringLiteral("printDialog"));
    setWindowTitle(QStringLiteral("Imprimir"));
    setModal(true);
    // The printer is prepared before the groups are built, because makePrinterGroup already calls
    // selectPrinter on it.
    bookletprinter::prepare(m_printer);

    auto *ranges = new QHBoxLayout;
    ranges->addWidget(makeRangeGroup(), 1);
    ranges->addWidget(makeCopiesGroup());

    // Each item carries its PageParity as an int, which choice() converts back. The list is in
    // enum order, and its first item (all pages) is the initial choice.
    m_parityList = new QComboBox(this);
    m_parityList->setObjectName(QStringLiteral("parityList"));
    m_parityList->addItem(QStringLiteral("Todas as páginas na faixa"), int(PageParity::All));
    m_parityList->addItem(QStringLiteral("Páginas impares"), int(PageParity::Odd));
    m_parityList->addItem(QStringLiteral("Páginas pares"), int(PageParity::Even));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PrintDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &PrintDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(labelFor(QStringLiteral("Imp&rimir"), m_parityList));
    bottom->addWidget(m_parityList);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(makePrinterGroup());
    layout->addLayout(ranges);
    layout->addLayout(bottom);
    // The dialog keeps the size its contents ask for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

PrintDialog::~PrintDialog() = default;

QGroupBox *PrintDialog::makePrinterGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Impressora"), this);
    auto *grid = new QGridLayout(group);
    m_typeLabel = new QLabel(group);
    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_whereLabel = new QLabel(group);
    m_whereLabel->setObjectName(QStringLiteral("whereLabel"));

    // With no queue, m_printerList stays null. choice() then leaves the printer name empty, and
    // printerCanPrint refuses OK.
    const QStringList names = sortedPrinterNames();
    if (names.isEmpty()) {
        auto *none = new QLabel(kNoPrinter, group);
        none->setObjectName(QStringLiteral("noPrinterText"));
        grid->addWidget(none, 0, 0, 1, 3);
    } else {
        m_printerList = new QComboBox(group);
        m_printerList->setObjectName(QStringLiteral("printerList"));
        m_printerList->setMinimumContentsLength(30);
        for (const QString &name : names)
            m_printerList->addItem(printerIcon(QPrinterInfo::printerInfo(name).isRemote()), name, name);
        auto *properties = new QPushButton(QStringLiteral("&Propriedades"), group);
        properties->setObjectName(QStringLiteral("propertiesButton"));
        connect(properties, &QPushButton::clicked, this, &PrintDialog::openProperties);
        grid->addWidget(labelFor(QStringLiteral("&Nome:"), m_printerList), 0, 0);
        grid->addWidget(m_printerList, 0, 1);
        grid->addWidget(properties, 0, 2);

        // indexOf gives -1 when the default queue is not in the list, or when there is none.
        // Clamping to 0 then preselects the first name in sorted order.
        const int preselected = std::max<qsizetype>(0, names.indexOf(QPrinterInfo::defaultPrinterName()));
        m_printerList->setCurrentIndex(int(preselected));
        // The signal is connected only after the preselection, so the first queue is set up by
        // this direct call.
        selectPrinter(names.at(preselected));
        connect(m_printerList, &QComboBox::currentIndexChanged, this,
                [this] { selectPrinter(m_printerList->currentData().toString()); });
    }
    // With no printer, the type and location labels stay empty but keep their rows.
    grid->addWidget(new QLabel(QStringLiteral("Tipo:"), group), 1, 0);
    grid->addWidget(m_typeLabel, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Onde:"), group), 2, 0);
    grid->addWidget(m_whereLabel, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox *PrintDialog::makeRangeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Intervalo de página"), this);
    m_allPages = new QRadioButton(QStringLiteral("Todas"), group);
    m_allPages->setObjectName(QStringLiteral("allPages"));
    // "Todas" is checked from the start, so a dialog accepted untouched prints every page.
    m_allPages->setChecked(true);
    m_currentPageOption = new QRadioButton(QStringLiteral("Página atual"), group);
    m_currentPageOption->setObjectName(QStringLiteral("currentPage"));
    m_pagesOption = new QRadioButton(QStringLiteral("Páginas"), group);
    m_pagesOption->setObjectName(QStringLiteral("pagesOption"));
    m_pageField = new QLineEdit(group);
    m_pageField->setObjectName(QStringLiteral("pageField"));
    auto *help = new QLabel(
        QStringLiteral("Informar números de página e/ou intervalos separados por vírgulas. Exemplo: 1,3,5-12."), group);
    help->setObjectName(QStringLiteral("pageHelp"));
    help->setWordWrap(true);

    // Choosing "Todas" or "Página atual" empties the page field, so it never shows pages for a
    // range that is not chosen.
    for (QRadioButton *emptying : {m_allPages, m_currentPageOption})
        connect(emptying, &QRadioButton::toggled, m_pageField, [this](bool on) {
            if (on)
                m_pageField->clear();
        });
    // textEdited fires only for the user's typing and not for clear(), so emptying the field above
    // does not check "Páginas" again.
    connect(m_pageField, &QLineEdit::textEdited, m_pagesOption, [this] { m_pagesOption->setChecked(true); });
    // The filter lets a click into the empty field choose "Páginas" as well. See eventFilter.
    m_pageField->installEventFilter(this);

    auto *pages = new QHBoxLayout;
    pages->addWidget(m_pagesOption);
    pages->addWidget(m_pageField, 1);
    auto *column = new QVBoxLayout(group);
    column->addWidget(m_allPages);
    column->addWidget(m_currentPageOption);
    column->addLayout(pages);
    column->addWidget(help);
    column->addStretch(1);
    return group;
}

QGroupBox *PrintDialog::makeCopiesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Cópias"), this);
    m_copiesBox = new CopiesBox(group);
    m_copiesBox->setObjectName(QStringLiteral("copiesBox"));
    m_collateBox = new QCheckBox(QStringLiteral("&Agrupar"), group);
    m_collateBox->setObjectName(QStringLiteral("collateBox"));
    m_collateBox->setChecked(true);
    m_collatePicture = new CollationPicture(group);
    m_collatePicture->setObjectName(QStringLiteral("collatePicture"));
    // The picture follows the checkbox from here on, showing collated or uncollated sheets.
    connect(m_collateBox, &QCheckBox::toggled, m_collatePicture, &CollationPicture::setCollated);

    auto *grid = new QGridLayout(group);
    grid->addWidget(labelFor(QStringLiteral("Número de &cópias:"), m_copiesBox), 0, 0);
    grid->addWidget(m_copiesBox, 0, 1);
    grid->addWidget(m_collatePicture, 1, 0);
    grid->addWidget(m_collateBox, 1, 1);
    grid->setRowStretch(2, 1);
    return group;
}

bool PrintDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the page field chooses "Páginas" even before anything is typed.
    if (watched == m_pageField && event->type() == QEvent::MouseButtonPress)
        m_pagesOption->setChecked(true);
    // The click is passed on unchanged, so the field still takes focus and places the cursor.
    return QDialog::eventFilter(watched, event);
}

void PrintDialog::selectPrinter(const QString &name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // Shows the queue's make and model, and then either its location or its name.
    m_typeLabel->setText(info.makeAndModel());
    // Qt does not show a CUPS queue's device URI, and the location is a free text that many
    // queues leave empty (the PDF queue does): the queue's name then tells where the job goes.
    m_whereLabel->setText(info.location().isEmpty() ? name : info.location());
    m_printer.setPrinterName(name);
    // Another printer may bring its own page layout: the booklet's (or the user's) stays.
    m_printer.setPageLayout(m_pageLayout);
    m_printer.setFullPage(true);
}

void PrintDialog::openProperties()
{
    // The page setup dialog edits m_printer itself. When it is cancelled, m_pageLayout is left as
    // it was.
    QPageSetupDialog properties(&m_printer, this);
    if (properties.exec() != QDialog::Accepted)
        return;
    // Full-page mode is set again after the page setup dialog. The layout is then kept so that a
    // later change of printer reapplies it.
    m_printer.setFullPage(true);
    m_pageLayout = m_printer.pageLayout();
}

PrintChoice PrintDialog::choice() const
{
    PrintChoice chosen;
    // The printer name stays empty when there is no printer list.
    if (m_printerList)
        chosen.printerName = m_printerList->currentData().toString();
    // With neither of these options checked, the range keeps its default, Range::All.
    if (m_currentPageOption->isChecked()) {
        chosen.range = PrintChoice::Range::CurrentPage;
    } else if (m_pagesOption->isChecked()) {
        chosen.range = PrintChoice::Range::Pages;
        // The field's text is parsed only for Range::Pages. With the other ranges, pages stays an
        // empty PageList.
        chosen.pages = PageList::parse(m_pageField->text());
    }
    // The current page is stored with every range, but only Range::CurrentPage uses it.
    chosen.currentPage = m_currentPage;
    chosen.parity = PageParity(m_parityList->currentData().toInt());
    chosen.copies = m_copiesBox->value();
    chosen.collate = m_collateBox->isChecked();
    return chosen;
}

QPrinter &PrintDialog::printer()
{
    // Copies and collation are read from the widgets at each call, so calling printer() after
    // accept() gets the values that accept() settled.
    m_printer.setCopyCount(m_copiesBox->value());
    m_printer.setCollateCopies(m_collateBox->isChecked());
    return m_printer;
}

void PrintDialog::accept()
{
    // The page check runs first, so a choice with no pages warns before the copies are read or the
    // printer is checked.
    if (!choosesSomePage(choice())) {
        showWarning(QStringLiteral("Nenhuma página informada."));
        return;
    }
    // Enter in the copies box or a click on OK: its text settles as on leaving the box.
    m_copiesBox->interpretText();
    if (!printerCanPrint())
        return;
    QDialog::accept();
}

bool PrintDialog::choosesSomePage(const PrintChoice &chosen) const
{
    // The choice keeps a page when its first page exists: asking for no more than that spares
    // producing the whole booklet before the dialog closes.
    const std::optional<int> first = chosen.nextPageAfter(0);
    // The booklet is produced only up to the first chosen page. For example, with "5-8" on a
    // 3-page booklet, nextPageAfter(0) gives 5 and m_pagesUpTo(5) returns 3. Since 3 is less than
    // 5, the check fails. With "Página atual", a current page beyond the booklet fails the same
    // way.
    return first && m_pagesUpTo(*first) >= *first;
}

bool PrintDialog::printerCanPrint()
{
    // The list of queues is read again, so queues that vanished after the dialog opened are caught
    // too.
    if (!m_printerList || QPrinterInfo::availablePrinterNames().isEmpty()) {
        showWarning(kNoPrinter);
        return false;
    }
    // The queue may have gone since the dialog opened, or Qt may have refused it.
    const QString name = m_printerList->currentData().toString();
    // Rejects a queue that no longer exists, a printer that did not take the name, output that is
    // not native printing, and a QPrinter that Qt reports as invalid.
    if (QPrinterInfo::printerInfo(name).isNull() || m_printer.printerName() != name
        || m_printer.outputFormat() != QPrinter::NativeFormat || !m_printer.isValid()) {
        showWarning(QStringLiteral("A impressora \"%1\" não está disponível. Escolha outra impressora.").arg(name));
        return false;
    }
    return true;
}
