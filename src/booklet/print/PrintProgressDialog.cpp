/*
 * Shows the modal "Imprimindo" dialog with a text and "Cancelar". It starts with the text that
 * data is being read. showPage then replaces it with the page being printed, naming the page count
 * only once the caller knows it. Both the button and Esc only emit cancelRequested. The dialog
 * closes only when its owner closes it, and it centres itself on its screen each time it is shown.
 */
#include "booklet/print/PrintProgressDialog.h"

#include "booklet/preview/PreviewTexts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PrintProgressDialog::PrintProgressDialog(const QString &printerName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_printerName(printerName)
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(QStringLiteral("Imprimindo"));
    setModal(true);
    setCursor(Qt::WaitCursor);
    auto *layout = new QVBoxLayout(this);
    m_text = new QLabel(previewtexts::accessingData(), this);
    m_text->setObjectName(QStringLiteral("progressText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumWidth(360);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_text);
    // As wide as its caption.
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Without auto-default, the button never becomes the default button, so Enter does not cancel
    // the job.
    m_cancel->setAutoDefault(false);
    m_cancel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &PrintProgressDialog::cancelRequested);
}

void PrintProgressDialog::showPage(int page, std::optional<int> pageCount)
{
    const QString document = QString::fromUtf16(previewtexts::kDocumentName);
    // With the count, the text reads as page 3 of 12. Without it, the count is left out of the
    // text.
    if (pageCount)
        m_text->setText(previewtexts::fillPlaceholders(
            QStringLiteral("Imprimindo a página <page> de <pagecount> do relatório <documentname> em <printername>"),
            {QString::number(page), QString::number(*pageCount), document, m_printerName}));
    else
        m_text->setText(previewtexts::fillPlaceholders(
            QStringLiteral("Imprimindo a página <page> do relatório <documentname> em <printername>"),
            {QString::number(page), document, m_printerName}));
}

QString PrintProgressDialog::text() const
{
    return m_text->text();
}

// QDialog::reject is not called, so Esc leaves the dialog open until the job ends.
void PrintProgressDialog::reject()
{
    Q_EMIT cancelRequested();
}

void PrintProgressDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base showEvent runs first, so rect() has the dialog's size when centring. Without a
    // screen of its own, the primary screen is used.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
