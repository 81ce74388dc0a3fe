#pragma once

#include <QStringList>
#include <QWidget>
#include <array>

class DataSet;
class DataSource;
class QAbstractButton;

// A bar of ten buttons that moves through a data set's records and adds, changes, saves,
// cancels, deletes and re-reads them.
//
// The buttons never take the focus: a box being typed into keeps it, and before the navigator
// saves or moves the record it takes in what that box holds, as leaving the box would. When a
// save is about to be refused for a required field with no value, the box of that field gets the
// focus first. Delete asks "Delete record?" before it acts. A failure stops the action and is
// shown in the error box.
//
// The four moving buttons follow the data set's beginning and end flags rather than the record
// number: after a prior move back onto the first record the list is no longer at its beginning.
// Every button's enabled state is brought up to date after each move and change of state.
class DBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    Q_ENUM(Button)
    static constexpr int kButtonCount = 10;

    explicit DBNavigator(DataSource &source, QWidget *parent = nullptr);

    QAbstractButton *button(Button which) const;
    // The buttons' hints, left to right.
    void setHints(const QStringList &hints);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void act(Button which);
    // `saving`: the record is saved even when unchanged (the post button).
    void takeInTypedText(bool saving);
    void focusMissingRequiredField();
    void updateButtons();
    DataSet &dataSet() const;

    DataSource &m_source;
    std::array<QAbstractButton *, kButtonCount> m_buttons{};
};
