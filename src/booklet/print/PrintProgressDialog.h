#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

// The progress dialog "Imprimindo", shown while pages go to the printer: modal, centred on the
// screen, no system menu, the hourglass pointer, a text and "Cancelar".
class PrintProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PrintProgressDialog(const QString &printerName, QWidget *parent = nullptr);

    // "Imprimindo a página ..." with the page count once it is known.
    void showPage(int page, std::optional<int> pageCount);
    QString text() const;
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void cancelRequested();

public Q_SLOTS:
    // Esc asks to cancel like the button; the dialog closes when the job says it has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_printerName;
    QLabel *m_text = nullptr;
    QPushButton *m_cancel = nullptr;
};
