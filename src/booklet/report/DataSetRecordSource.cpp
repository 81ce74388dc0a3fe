#include "booklet/report/DataSetRecordSource.h"

#include "data/DataSet.h"

void DataSetRecordSource::open()
{
    if (!m_dataSet.isActive())
        m_dataSet.open();
}

void DataSetRecordSource::first()
{
    // "At the beginning" rather than "on row 1": a data set walked to its end still has row 1
    // current when it holds one row, but stands past it.
    if (!m_dataSet.bof())
        m_dataSet.first();
}

void DataSetRecordSource::next()
{
    m_dataSet.next();
}

bool DataSetRecordSource::eof() const
{
    return m_dataSet.eof();
}

bool DataSetRecordSource::isEmpty() const
{
    return m_dataSet.isEmpty();
}

QVariant DataSetRecordSource::value(const QString &field) const
{
    if (!m_dataSet.isActive() || m_dataSet.recNo() == 0)
        return {};
    const Field *found = m_dataSet.findField(field);
    return found ? found->value() : QVariant();
}
