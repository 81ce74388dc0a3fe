#pragma once

#include "booklet/barcode/BarCodeElement.h"
#include "booklet/report/BookletRun.h"
#include "booklet/report/DBPipeline.h"

#include <QColor>
#include <QLocale>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <memory>

class DataSource;

// The payment booklet `ppReport1`: one coupon per installment row of `ppDBPipelineParcelas`,
// five to an A4 page, with the client's name and tax number from the current record of
// `ppDBPipelineClientes`.
//
// Pages are produced by a BookletRun, one at a time, on whichever thread runs it; while a run
// is producing pages nothing else may use the report or move its data sets. What outlives a
// run is the bar code element's last value and box, and the data sets' current rows: the walk
// leaves the installment rows at their end and never moves the client record.
class BookletReport : public QObject
{
    Q_OBJECT

public:
    // Over the main window's data sources: the installment rows and the client records.
    BookletReport(DataSource &parcelas, DataSource &clientes, QObject *parent = nullptr);
    BookletReport(std::unique_ptr<RecordSource> parcelas, std::unique_ptr<RecordSource> clientes,
                  QObject *parent = nullptr);
    ~BookletReport() override;

    DBPipeline &ppDBPipelineParcelas() { return m_parcelas; }
    DBPipeline &ppDBPipelineClientes() { return m_clientes; }
    BarCodeElement &ppDBBarCode1() { return m_barCode; }

    // The printer's resolution, at which the bar code is laid out (600 until a printer says).
    int printerResolution() const { return m_printerDpi; }
    void setPrinterResolution(int dpi) { m_printerDpi = dpi; }
    // The screen's logical resolution, from which the bar code's text size follows.
    int screenResolution() const { return m_screenDpi; }
    void setScreenResolution(int dpi) { m_screenDpi = dpi; }
    // Dates and amounts follow this locale (the user's own at first).
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    // The colour of every text but the title (the system's window-text colour at first).
    QColor textColour() const { return m_textColour; }

    static QSize paperSize();  // A4 portrait, thousandths of a millimetre
    static QMargins margins(); // 6.350 mm all round

    // The paper and margins pages are laid out for: the stored A4 portrait with 6.350 mm
    // margins, unless a printer with another page definition is printing.
    QSize pagePaperSize() const { return m_pagePaperSize; }
    QMargins pageMargins() const { return m_pageMargins; }
    void setPageDefinition(QSize paperSize, QMargins margins);

    // Opens both pipelines (raising ReportError when one cannot be opened), puts the
    // installment rows on their first row and returns the run that produces the pages.
    BookletRun start();

    // Asks for the booklet to be shown and printed; the preview answers printRequested.
    void print();

Q_SIGNALS:
    void printRequested();

private:
    DBPipeline m_parcelas;
    DBPipeline m_clientes;
    BarCodeElement m_barCode;
    QSize m_pagePaperSize = paperSize();
    QMargins m_pageMargins = margins();
    int m_printerDpi = 600;
    int m_screenDpi = 96;
    QLocale m_locale;
    QColor m_textColour;
};
