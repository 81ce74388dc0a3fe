// The first due date's picker among real windows: a date typed as it is shown gives that date,
// whichever way the picker got the focus.
#include "installments/DatePicker.h"
#include "support/VirtualDesktop.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// The picker's starting value, kept in UTC so that setting it shifts nothing; its date shows as
// "20/10/2017" after init, and its time must come through any typing untouched.
const QDateTime kStart(QDate(2017, 10, 20), QTime(6, 55, 33, 930), Qt::UTC);

} // namespace

// Each test row builds a new window with a line edit on either side of the picker, so that Tab
// from the left one and Shift+Tab from the right one both land on the picker.
class tst_datepicker : public QObject
{
    Q_OBJECT

private:
    // Owns all three widgets as its children, so resetting it in cleanup destroys them and the raw
    // pointers below are good only between init and cleanup.
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_before = nullptr;
    DatePicker *m_picker = nullptr;
    QLineEdit *m_after = nullptr;

    // The middle of the character at `index` of the picker's text, in the picker's text box.
    QPoint character(int index) const
    {
        // The picker's own text box, where clicks must land to choose a section.
        QLineEdit *text = m_picker->findChild<QLineEdit *>();
        const QFontMetrics metrics(text->font());
        const int left = text->contentsRect().left() + text->textMargins().left() + 2;
        // For "20/10/2017" and index 3, x is the left edge plus the width of "20/" plus half the
        // width of "1", the middle of the month's first digit; y is the box's vertical middle.
        return QPoint(left + metrics.horizontalAdvance(text->text().left(index))
                          + metrics.horizontalAdvance(text->text().at(index)) / 2,
                      text->height() / 2);
    }

private Q_SLOTS:
    // Set before any widget exists, so the picker's locale and its short date format both come
    // from it, giving the day/month/year text checked in init.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("datas"));
        m_before = new QLineEdit(m_window.get());
        m_before->setGeometry(10, 10, 100, 21);
        // Set up as the generation tab sets up its picker.
        m_picker = new DatePicker(m_window.get());
        m_picker->setGeometry(120, 10, 105, 21);
        // The picker's locale is the default set in initTestCase, so this is the short format that
        // init expects.
        m_picker->setDisplayFormat(m_picker->locale().dateFormat(QLocale::ShortFormat));
        m_picker->setCalendarPopup(true);
        m_picker->setMinimumDate(QDate(100, 1, 1));
        m_picker->setTimeSpec(Qt::UTC);
        m_picker->setDateTime(kStart);
        m_after = new QLineEdit(m_window.get());
        m_after->setGeometry(240, 10, 100, 21);
        m_window->resize(360, 50);
        m_window->move(100, 100);
        // Keys and clicks go through the virtual desktop, so the window must be really shown and
        // exposed before any input. Focus then sits in the left edit, and every way in has to move
        // it to the picker.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        VirtualDesktop::click(m_before);
        QTRY_COMPARE(QApplication::focusWidget(), m_before);
        QCOMPARE(m_picker->text(), QStringLiteral("20/10/2017"));
    }
    void cleanup() { m_window.reset(); }

    void aDateTypedAsShownGivesThatDate_data()
    {
        QTest::addColumn<QString>("wayIn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        const QDate typed(2024, 1, 31);
        QTest::newRow("Tab, with separators") << "tab" << "31/01/2024" << typed;
        QTest::newRow("Tab, digits alone") << "tab" << "31012024" << typed;
        QTest::newRow("Shift+Tab, with separators") << "backtab" << "31/01/2024" << typed;
        QTest::newRow("Shift+Tab, digits alone") << "backtab" << "31012024" << typed;
        QTest::newRow("click on the day, with separators") << "day" << "31/01/2024" << typed;
        QTest::newRow("click on the day's second digit, digits alone") << "day2" << "31012024" << typed;
        QTest::newRow("short sections closed by separators") << "tab" << "3/1/2024" << QDate(2024, 1, 3);
        // No month begins with 4 and takes a second digit, so the 4 closes the month and 2024 goes
        // to the year: 07, 4, 2024 becomes 7 April 2024.
        QTest::newRow("a month no second digit can follow moves on") << "tab" << "0742024" << QDate(2024, 4, 7);
        // The day the month typed afterwards lacks becomes its last.
        QTest::newRow("31 February") << "tab" << "31/02/2024" << QDate(2024, 2, 29);
        // The click selects all of "10", so typing 05 replaces it, and the day and year stay as
        // kStart had them: 20/05/2017.
        QTest::newRow("click on the month selects it whole") << "month" << "05" << QDate(2017, 5, 20);
        QTest::newRow("click on the year selects it whole") << "year" << "2024" << QDate(2024, 10, 20);
    }
    void aDateTypedAsShownGivesThatDate()
    {
        QFETCH(QString, wayIn);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        if (wayIn == QLatin1String("tab")) {
            VirtualDesktop::key(QStringLiteral("Tab"));
        } else if (wayIn == QLatin1String("backtab")) {
            VirtualDesktop::click(m_after);
            QTRY_COMPARE(QApplication::focusWidget(), m_after);
            VirtualDesktop::key(QStringLiteral("shift+Tab"));
        } else {
            // Indexes into "20/10/2017": 0 and 1 are the day's digits, 3 is the month's first
            // digit and 7 falls inside the year.
            const int index = wayIn == QLatin1String("day") ? 0 : wayIn == QLatin1String("day2") ? 1
                            : wayIn == QLatin1String("month") ? 3 : 7;
            VirtualDesktop::click(m_picker->findChild<QLineEdit *>(), character(index));
        }
        QTRY_VERIFY(m_picker->hasFocus());
        VirtualDesktop::type(typed);
        // Typed keys arrive through the event loop, so the date is polled until it matches.
        QTRY_COMPARE(m_picker->date(), expected);
        // Give late keys their chance to spoil it.
        VirtualDesktop::key(QStringLiteral("shift"));
        QCOMPARE(m_picker->date(), expected);
        QCOMPARE(m_picker->dateTime().time(), kStart.time());
    }
};

int main(int argc, char *argv[])
{
    // Declared before the application, so it is constructed first and destroyed last.
    VirtualDesktop desktop;
    QApplication application(argc, argv);
    tst_datepicker test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datepicker.moc"
