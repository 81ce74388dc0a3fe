#pragma once

#include "booklet/report/RecordSource.h"

class DataSet;

// A data set's rows as a pipeline walks them. Walking moves the data set's own current row, so
// whatever shows that data set follows the walk.
class DataSetRecordSource : public RecordSource
{
public:
    explicit DataSetRecordSource(DataSet &dataSet) : m_dataSet(dataSet) {}

    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    bool isEmpty() const override;
    QVariant value(const QString &field) const override;

private:
    DataSet &m_dataSet;
};
