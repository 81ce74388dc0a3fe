#pragma once

#include "booklet/report/PipelineField.h"
#include "booklet/report/RecordSource.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// A report's named view of a data set: its fields with their declared types, over the rows of
// a record source.
class DBPipeline
{
public:
    DBPipeline(QString name, QList<PipelineField> fields, std::unique_ptr<RecordSource> source);

    // "DBPipelineParcelas", "DBPipelineClientes": the name error messages give.
    const QString &name() const { return m_name; }
    RecordSource &source() { return *m_source; }

    // Opens the rows when they are closed. When they cannot be opened, raises ReportError saying
    // that the report could not be produced, naming this pipeline and quoting the database.
    void open();

    // The current record's field read as its declared type (see datatext::readAs); an invalid
    // QVariant for null, an unreadable value or a field the pipeline does not declare.
    QVariant value(const QString &field) const;

private:
    QString m_name;
    QList<PipelineField> m_fields;
    std::unique_ptr<RecordSource> m_source;
};
