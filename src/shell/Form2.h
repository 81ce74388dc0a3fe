#pragma once

#include "booklet/print/PrintPreviewer.h"
#include "booklet/report/BookletReport.h"
#include "data/BookletDatabase.h"
#include "shell/WaitPointer.h"

#include <QWidget>

class QLabel;
class QTabWidget;
struct ConnectionSettings;

// The program's one main window: a tab control with the generation tab, the client tab and the
// about tab. It owns the database objects, which it opens while it is created (when they cannot
// be opened the constructor raises DatabaseError and no window exists), and the booklet.
//
// Controls sit at fixed positions and keep them when the window is resized.
//
// The generation and client tabs are built by their own classes on the pages TabSheet1() and
// TabSheet2(), over database(); the generation tab listens to TabSheet1Show().
class Form2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kClientSize{892, 707};

    explicit Form2(const ConnectionSettings &settings, QWidget *parent = nullptr);
    ~Form2() override;

    BookletDatabase &database() { return m_database; }
    // The booklet: the listed installments of the shared client record.
    BookletReport &ppReport1() { return m_ppReport1; }

    QTabWidget *PageControl1() const { return m_pageControl; }
    QWidget *TabSheet1() const { return m_tabSheet1; }
    QWidget *TabSheet2() const { return m_tabSheet2; }
    QWidget *TabSheet3() const { return m_tabSheet3; }

Q_SIGNALS:
    // TabSheet1 has become visible: when the window is first shown with it as the active page, and
    // each time the user switches to it from another tab; not while it stays visible, nor when the
    // window is minimised and restored. A failure in a handler is shown in the error box and the
    // tab shows normally.
    void TabSheet1Show();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();
    void buildAboutTab();
    void addTabSwitchKeys();
    bool focusLeavesCurrentPage();

    // Declared first: it opens before any control exists.
    BookletDatabase m_database;
    BookletReport m_ppReport1;
    // The booklet prints to the screen: a print request opens the preview.
    PrintPreviewer m_previewer;
    WaitPointer m_waitPointer;
    QTabWidget *m_pageControl = nullptr;
    QWidget *m_tabSheet1 = nullptr;
    QWidget *m_tabSheet2 = nullptr;
    QWidget *m_tabSheet3 = nullptr;
    bool m_placed = false;
};
