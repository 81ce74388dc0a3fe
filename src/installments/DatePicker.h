#pragma once

#include <QDateEdit>

// A date box that takes a typed date the way a native date picker does, and the way the date is
// shown: whatever way the box gets the focus from the keyboard, typing starts at its first
// section; a click selects the section clicked, whole. Typing the two digits of a day or month
// (or one that no second digit could follow, such as 4 for a month), or all the digits of the
// year, moves on to the next section; a separator moves on after fewer digits. So "31/01/2024"
// and "31012024" both give 31 January 2024. A day that the month typed afterwards does not have
// becomes that month's last day. Only the date changes: the time of day stays.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startTyping(Section section);
    void typeDigit(int digit);
    void moveOn();
    void apply(Section section, int value);
    int yearDigits() const;

    QString m_typed;     // digits typed into the current section so far
    int m_typedDay = 0;  // the day typed in this run, kept while month and year follow
};
