/*
 * Wraps a record source under a name and a declared field list. open reports database failures as
 * a ReportError naming the pipeline, and value converts a declared field to its declared type.
 */
#include "booklet/report/DBPipeline.h"

#include "booklet/report/DataText.h"
#include "booklet/report/ReportError.h"
#include "data/DatabaseError.h"

DBPipeline::DBPipeline(QString name, QList<PipelineField> fields, std::unique_ptr<RecordSource> source)
    : m_name(std::move(name)), m_fields(std::move(fields)), m_source(std::move(source))
{
}

void DBPipeline::open()
{
    try {
        m_source->open();
    } catch (const DatabaseError &error) {
        throw ReportError(QStringLiteral("Não foi possível gerar o relatório.\n\n%1: Não foi possível abrir a fonte de dados.\n\n%2")
                              .arg(m_name, error.message()));
    }
}

QVariant DBPipeline::value(const QString &field) const
{
    for (const PipelineField &declared : m_fields)
        if (declared.name == field)
            return datatext::readAs(m_source->value(field), declared.type);
    return {};
}
