#pragma once

#include <QObject>
#include <array>

class DataSource;
class DBEdit;
class DBNavigator;
class QLabel;
class QWidget;

// The client records tab: nine boxes over the fields of the shared client record, each with
// its label above it, and a navigator bar to move through the records, add, change, save,
// cancel, delete and re-read them. It builds its controls on the page it is given, at fixed
// positions, and lives as long as the page.
//
// The focus order starts at the name box (DBEdit1), although the code box (DBEdit2) stands
// above it, and ends at the state box (DBEdit9).
class ClientsTab : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBoxCount = 9;

    ClientsTab(QWidget &page, DataSource &clients);

    // The n-th box and label, counted from 1 as their names are.
    DBEdit *box(int n) const { return m_edits.at(size_t(n - 1)); }
    QLabel *label(int n) const { return m_labels.at(size_t(n - 1)); }
    DBNavigator *DBNavigator1() const { return m_navigator; }

private:
    std::array<DBEdit *, kBoxCount> m_edits{};
    std::array<QLabel *, kBoxCount> m_labels{};
    DBNavigator *m_navigator = nullptr;
};
