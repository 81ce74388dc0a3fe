#pragma once

#include <QDateTime>
#include <QObject>

class BookletDatabase;
class BookletReport;
class DBGrid;
class DBLookupComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPainter;
class QPushButton;
class QRect;
class QWidget;
class UpperCaseEdit;

// The generation tab: the person selector, the description, total, count and first due date of
// a series of monthly installments, the buttons that generate, list, print and remove a client's
// installments, and the grid of the listed installments. It builds its controls on the page it
// is given, at fixed positions, and lives as long as the page.
//
// The selected client is the person selector's key value. Generation, search and removal read it
// as a whole number; the page's show event sets it to 1. Each handler runs to its end or leaves
// at the first failure as an exception, for the application to report; what was stored before a
// failure stays stored, since every database call is committed on its own.
class GenerationTab : public QObject
{
    Q_OBJECT

public:
    // The first due date at every start, with its time of day (which only the date part of a
    // changed value ever replaces).
    static QDateTime firstDueDateAtStart();

    GenerationTab(QWidget &page, BookletDatabase &database, BookletReport &booklet);

    DBLookupComboBox *DBLookupComboBox1() const { return m_lookup; }
    QLineEdit *edtValor() const { return m_edtValor; }
    QLineEdit *edtParcelas() const { return m_edtParcelas; }
    UpperCaseEdit *edtDescricao() const { return m_edtDescricao; }
    QDateTimeEdit *DateTimePicker1() const { return m_picker; }
    DBGrid *DBGrid1() const { return m_grid; }
    QPushButton *btnGerar() const { return m_btnGerar; }
    QPushButton *btnBusca() const { return m_btnBusca; }
    QPushButton *btnImprimeCarne() const { return m_btnImprimeCarne; }
    QPushButton *btnExcluiParcelas() const { return m_btnExcluiParcelas; }

    // The page has become visible: client 1 becomes the selected client.
    void TabSheet1Show();
    // Stores one installment row per installment of the series, confirms and lists them.
    void btnGerarClick();
    // Lists the selected client's installments; the booklet can be printed when there are any.
    void btnBuscaClick();
    // Removes every installment of the selected client, confirms and lists what is left.
    void btnExcluiParcelasClick();
    // Shows and prints the booklet of the listed installments.
    void btnImprimeCarneClick();
    // Shades every second row of the list, after the grid has drawn a data cell.
    void DBGrid1DrawColumnCell(QPainter *painter, const QRect &rect, int row, int column,
                               bool isCurrentCell);

private:
    void buildControls(QWidget &page);
    void buildLabels(QWidget &page);
    void setTabOrder();
    qint32 selectedClient() const;

    BookletDatabase &m_database;
    BookletReport &m_booklet;
    DBLookupComboBox *m_lookup = nullptr;
    QLineEdit *m_edtValor = nullptr;
    QLineEdit *m_edtParcelas = nullptr;
    UpperCaseEdit *m_edtDescricao = nullptr;
    QDateTimeEdit *m_picker = nullptr;
    DBGrid *m_grid = nullptr;
    QPushButton *m_btnGerar = nullptr;
    QPushButton *m_btnBusca = nullptr;
    QPushButton *m_btnImprimeCarne = nullptr;
    QPushButton *m_btnExcluiParcelas = nullptr;
};
