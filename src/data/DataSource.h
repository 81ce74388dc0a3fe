#pragma once

#include <QObject>

class DataSet;

// What data-aware controls and the booklet's pipelines are bound to: a named link to a data set.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(DataSet &dataSet, QObject *parent = nullptr)
        : QObject(parent), m_dataSet(dataSet)
    {
    }
    DataSet &dataSet() const { return m_dataSet; }

private:
    DataSet &m_dataSet;
};
