#include "installments/DatePicker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent)
{
    lineEdit()->installEventFilter(this);
}

int DatePicker::yearDigits() const
{
    return displayFormat().contains(QLatin1String("yyyy")) ? 4 : 2;
}

void DatePicker::startTyping(Section section)
{
    m_typed.clear();
    m_typedDay = 0;
    if (section != NoSection)
        setSelectedSection(section);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // From the keyboard the first section is where a typed date begins (Shift+Tab would
    // otherwise leave the year selected); a click picks its own section, and coming back to
    // the window keeps what was selected.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        startTyping(sectionAt(0));
        break;
    default:
        break;
    }
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    // A click leaves a cursor inside a section, where typed digits would be mixed with the old
    // ones; the section clicked is selected whole instead.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
        const bool handled = QDateEdit::eventFilter(watched, event);
        startTyping(currentSection());
        return handled;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && text.front().isDigit()) {
        typeDigit(text.front().digitValue());
        event->accept();
        return;
    }
    if (plain && text.size() == 1 && text.front().isPrint() && !text.front().isLetterOrNumber()) {
        // A separator after a section that moved on by itself is the one the user expects
        // anyway.
        if (!m_typed.isEmpty())
            moveOn();
        event->accept();
        return;
    }
    m_typed.clear();
    m_typedDay = 0;
    QDateEdit::keyPressEvent(event);
}

void DatePicker::typeDigit(int digit)
{
    const Section section = currentSection();
    if (section != DaySection && section != MonthSection && section != YearSection)
        return;
    m_typed.append(QChar(u'0' + digit));
    const int value = m_typed.toInt();
    if (section != YearSection)
        apply(section, value);
    const int largest = section == DaySection ? 31 : 12;
    const bool complete = section == YearSection ? m_typed.size() >= yearDigits()
                                                 : m_typed.size() >= 2 || value * 10 > largest;
    if (complete)
        moveOn();
    else
        setSelectedSection(section);
}

void DatePicker::moveOn()
{
    const Section section = currentSection();
    if (section == YearSection && !m_typed.isEmpty())
        apply(section, m_typed.toInt());
    m_typed.clear();
    const int next = currentSectionIndex() + 1;
    setSelectedSection(next < sectionCount() ? sectionAt(next) : section);
}

void DatePicker::apply(Section section, int value)
{
    const QDate shown = date();
    int year = shown.year();
    int month = shown.month();
    int day = m_typedDay > 0 ? m_typedDay : shown.day();
    switch (section) {
    case DaySection:
        if (value < 1 || value > 31)
            return;
        m_typedDay = day = value;
        break;
    case MonthSection:
        if (value < 1 || value > 12)
            return;
        month = value;
        break;
    case YearSection:
        // Two digits keep the century shown.
        year = yearDigits() == 2 ? shown.year() / 100 * 100 + value : value;
        break;
    default:
        return;
    }
    const QDate wanted(year, month, 1);
    if (!wanted.isValid() || wanted < minimumDate())
        return;
    setDate(QDate(year, month, std::min(day, wanted.daysInMonth())));
}
