/*
 * Builds a BookletReport over two in-memory record sources and keeps plain pointers to them, so
 * tests can change rows or read the cursor after the report owns them. The locale and resolutions
 * are set right after construction. Each pages() call runs the report from its start to its last
 * page.
 */
#pragma once

#include "MemoryRecordSource.h"

#include "booklet/report/BookletReport.h"
#include "regional/Decimal.h"

#include <QDate>
#include <QLocale>
#include <memory>

// A booklet over rows held in memory, in Brazilian settings, for a 600-dpi printer and a 96-dpi
// screen: installment rows of client 7, 1,234.50 each, due monthly from 5 March 2025, and one
// client record, MARIA DA SILVA with the given tax number.
struct MemoryBooklet
{
    MemoryRecordSource *installments = nullptr;
    MemoryRecordSource *clients = nullptr;
    std::unique_ptr<BookletReport> report;

    // Row for installment `number` of `count`: for number 3 of 6 the due date is 5 May 2025 and
    // the description "MENSALIDADE - Parc.: 3 de 6". Decimal(123450, 2) is 1234.50, and the
    // payment fields are null.
    static MemoryRecordSource::Row installment(int number, int count)
    {
        return {{QStringLiteral("IDCLIENTE"), 7},
                {QStringLiteral("VALOR"), QVariant::fromValue(Decimal(123450, 2))},
                {QStringLiteral("DATA"), QDate(2025, 3, 5).addMonths(number - 1)},
                {QStringLiteral("NPARCELAS"), number},
                {QStringLiteral("DESCRICAO"), QStringLiteral("MENSALIDADE - Parc.: %1 de %2").arg(number).arg(count)},
                {QStringLiteral("DATA_PAGTO"), QVariant()},
                {QStringLiteral("VALOR_PAGTO"), QVariant()}};
    }

    explicit MemoryBooklet(int rows, const QVariant &taxNumber = QStringLiteral("123.456.789-09"))
    {
        auto ownInstallments = std::make_unique<MemoryRecordSource>();
        auto ownClients = std::make_unique<MemoryRecordSource>();
        // Pointers are taken while the unique_ptrs still hold the sources, before they are moved
        // into the report.
        installments = ownInstallments.get();
        clients = ownClients.get();
        for (int i = 1; i <= rows; ++i)
            installments->rows.append(installment(i, rows));
        clients->rows.append({{QStringLiteral("ID"), 7},
                              {QStringLiteral("NOME"), QStringLiteral("MARIA DA SILVA")},
                              {QStringLiteral("CPF_CNPJ"), taxNumber}});
        report = std::make_unique<BookletReport>(std::move(ownInstallments), std::move(ownClients));
        report->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        report->setPrinterResolution(600);
        report->setScreenResolution(96);
    }

    QList<Page> pages()
    {
        BookletRun run = report->start();
        QList<Page> result;
        // Drains the run until nextPage returns no page; a new run is started on every call.
        while (std::optional<Page> page = run.nextPage())
            result.append(*page);
        return result;
    }
};
