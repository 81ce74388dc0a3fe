#pragma once

#include "booklet/report/BookletReport.h"
#include "booklet/report/RecordSource.h"
#include "regional/Decimal.h"

#include <QDate>
#include <memory>

// A booklet over rows made on the fly, so that the figures measure the booklet and not a
// database: a company tax number, so every coupon carries the wide 20-character bar code.
namespace {

// Installment rows made on the fly, so that the figures measure the booklet and not a database.
class GeneratedRows : public RecordSource
{
public:
    explicit GeneratedRows(int count) : m_count(count) {}
    void open() override {}
    void first() override { m_current = 0; }
    void next() override { ++m_current; }
    bool eof() const override { return m_current >= m_count; }
    bool isEmpty() const override { return m_count == 0; }
    QVariant value(const QString &field) const override
    {
        const int number = m_current + 1;
        if (field == QLatin1String("IDCLIENTE"))
            return 42;
        if (field == QLatin1String("VALOR"))
            return QVariant::fromValue(Decimal(123450 + number, 2));
        if (field == QLatin1String("DATA"))
            return QDate(2025, 1, 10).addMonths(m_current);
        if (field == QLatin1String("NPARCELAS"))
            return number;
        if (field == QLatin1String("DESCRICAO"))
            return QStringLiteral("MENSALIDADE ESCOLAR - Parc.: %1 de %2").arg(number).arg(m_count);
        return {};
    }

private:
    int m_count;
    int m_current = 0;
};

class OneClient : public RecordSource
{
public:
    void open() override {}
    void first() override {}
    void next() override {}
    bool eof() const override { return false; }
    bool isEmpty() const override { return false; }
    QVariant value(const QString &field) const override
    {
        if (field == QLatin1String("NOME"))
            return QStringLiteral("CONSTRUTORA EXEMPLO LTDA");
        if (field == QLatin1String("CPF_CNPJ"))
            return QStringLiteral("12.345.678/0001-95");
        return {};
    }
};

// A booklet of `pages` full pages in Brazilian settings, for a 600-dpi printer and a 96-dpi screen.
std::unique_ptr<BookletReport> generatedBooklet(int pages)
{
    auto report = std::make_unique<BookletReport>(std::make_unique<GeneratedRows>(pages * 5),
                                                  std::make_unique<OneClient>());
    report->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    report->setPrinterResolution(600);
    report->setScreenResolution(96);
    return report;
}

} // namespace
