#pragma once

#include <QAbstractTableModel>
#include <QLocale>

class DataSet;

// The rows a data set has read, as a table for a grid: one column per field, titled with the
// field's name. An open data set with no rows still shows one blank row to type into; a closed
// one shows none. More rows are read from the server when the view reaches the last one read.
class DBGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DBGridModel(DataSet &dataSet, QObject *parent = nullptr);

    DataSet &dataSet() const { return m_dataSet; }
    void setLocale(const QLocale &locale);
    const QLocale &locale() const { return m_locale; }

    // The text a cell shows (empty for the blank row of an empty list).
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    int shownRows() const;
    void rowsWereReset();
    void rowsWereFetched(int first, int last);
    void fieldWasChanged();

    DataSet &m_dataSet;
    QLocale m_locale;
    // The rows the views were last told about; the data set tells of a change only after it.
    int m_rows = 0;
};
