/*
 * Builds the booklet report: two DBPipelines with their declared field lists over the installment
 * and client records, the bar code element at the coupon's bar code box, and defaults for locale,
 * text colour and screen resolution taken from the running application. start opens the pipelines,
 * rewinds the installment rows and returns a BookletRun that reads these members while it produces
 * pages. print only emits printRequested, for the preview to answer.
 */
#include "booklet/report/BookletReport.h"

#include "booklet/report/CouponLayout.h"
#include "booklet/report/DataSetRecordSource.h"
#include "data/DataSource.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace {

using Type = PipelineField::Type;

// DBPipeline::value gives an invalid QVariant for a field missing from this list, so a coupon
// element naming an unlisted field prints empty.
QList<PipelineField> installmentFields()
{
    return {{QStringLiteral("IDCLIENTE"), Type::Integer}, {QStringLiteral("VALOR"), Type::Double},
            {QStringLiteral("DATA"), Type::Date},         {QStringLiteral("NPARCELAS"), Type::Integer},
            {QStringLiteral("DESCRICAO"), Type::String},  {QStringLiteral("DATA_PAGTO"), Type::Date},
            {QStringLiteral("VALOR_PAGTO"), Type::Double}};
}

// The coupon reads NOME and CPF_CNPJ from the client record; an unlisted field would read as
// invalid.
QList<PipelineField> clientFields()
{
    return {{QStringLiteral("ID"), Type::Integer},        {QStringLiteral("NOME"), Type::String},
            {QStringLiteral("CPF_CNPJ"), Type::String},   {QStringLiteral("ENDERECO"), Type::String},
            {QStringLiteral("NUMERO"), Type::String},     {QStringLiteral("CIDADE"), Type::String},
            {QStringLiteral("UF"), Type::String},         {QStringLiteral("COMPLEMENTO"), Type::String},
            {QStringLiteral("CEP"), Type::String}};
}

// The box of the first BarCode element in the coupon layout, or an empty QRect when the layout has
// none.
QRect barCodeDesignBox()
{
    for (const CouponElement &element : couponlayout::elements())
        if (element.kind == CouponElement::Kind::BarCode)
            return element.box;
    return {};
}

} // namespace

// Each data set is wrapped in a DataSetRecordSource, so walking a pipeline moves that data set's
// own current row.
BookletReport::BookletReport(DataSource &parcelas, DataSource &clientes, QObject *parent)
    : BookletReport(std::make_unique<DataSetRecordSource>(parcelas.dataSet()),
                    std::make_unique<DataSetRecordSource>(clientes.dataSet()), parent)
{
}

BookletReport::BookletReport(std::unique_ptr<RecordSource> parcelas, std::unique_ptr<RecordSource> clientes,
                             QObject *parent)
    : QObject(parent),
      m_parcelas(QStringLiteral("DBPipelineParcelas"), installmentFields(), std::move(parcelas)),
      m_clientes(QStringLiteral("DBPipelineClientes"), clientFields(), std::move(clientes)),
      m_barCode(barCodeDesignBox()),
      m_locale(QLocale::system()),
      m_textColour(QGuiApplication::palette().color(QPalette::WindowText))
{
    setObjectName(QStringLiteral("ppReport1"));
    // With no screen the default of 96 is kept.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_screenDpi = qRound(screen->logicalDotsPerInch());
}

BookletReport::~BookletReport() = default;

QSize BookletReport::paperSize()
{
    // 210000 × 297000 thousandths of a millimetre is 210 × 297 mm.
    return QSize(210000, 297000);
}

QMargins BookletReport::margins()
{
    // 6350 thousandths of a millimetre is 6.350 mm.
    return QMargins(6350, 6350, 6350, 6350);
}

void BookletReport::setPageDefinition(QSize paperSize, QMargins margins)
{
    m_pagePaperSize = paperSize;
    m_pageMargins = margins;
}

// The installment rows are opened before first() moves them. The client record is opened but never
// moved, so every coupon reads its current record. If opening the clients raises, the installment
// rows stay opened and rewound.
BookletRun BookletReport::start()
{
    m_parcelas.open();
    m_parcelas.source().first();
    m_clientes.open();
    return BookletRun(*this);
}

void BookletReport::print()
{
    Q_EMIT printRequested();
}
