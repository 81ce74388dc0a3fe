#pragma once

#include "booklet/preview/PageStore.h"
#include "booklet/preview/PageView.h"
#include "booklet/preview/PreviewPlacement.h"

#include <QDialog>
#include <optional>

class BookletReport;
class PageProduction;
class PreviewSearch;
class PreviewToolBar;
class QLabel;
class QSplitter;
class SidePane;

// The modal preview "Visualizando impressão": it produces the booklet's pages as soon as it is
// shown and shows each as it comes, from a page store on disk. It opens where it was last left.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    // The client area on first use, and its top-left corner on the screen.
    static constexpr QSize kFirstClientSize{539, 317};
    static constexpr QPoint kFirstPosition{208, 131};

    PreviewWindow(BookletReport &report, QWidget *owner);
    ~PreviewWindow() override;

    BookletReport &report() const { return m_report; }
    PreviewToolBar *toolBar() const { return m_toolBar; }
    PageView *pageView() const { return m_view; }
    PageProduction &production() const { return *m_production; }
    PreviewSearch &search() const { return *m_search; }
    const PageStore &pageStore() const { return m_store; }
    // The side pane at the left of the page view; hidden while nothing in it is visible.
    SidePane *sidePane() const { return m_sidePane; }
    QLabel *pageStatus() const { return m_pageStatus; }
    QLabel *searchStatus() const { return m_searchStatus; }

    // Production was cancelled or failed: only "Fechar" works.
    bool isStopped() const { return m_stopped; }

Q_SIGNALS:
    // The print command, given while no pages are being produced.
    void printRequested();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectToolBar();
    void connectProduction();
    // Places the window as stored, its frame adding `frameExtra` to the client area.
    void placeWindow(QSize frameExtra);
    void savePlacement() const;

    void goToPage(int page);
    void goToLastPage();
    void step(PageView::Step step);
    void pageProduced(int page);
    void producingChanged(bool producing);
    void stop();
    void updateControls();
    void updateOutline();
    void connectSidePane();
    void connectSearch();
    void startSearch();
    void showSearch();
    void closeCommand();

    BookletReport &m_report;
    PageStore m_store;
    PageProduction *m_production = nullptr;
    PreviewSearch *m_search = nullptr;
    bool m_searchShowsAll = false; // "Exibir tudo" as it was when the search started
    PreviewToolBar *m_toolBar = nullptr;
    QSplitter *m_splitter = nullptr;
    SidePane *m_sidePane = nullptr;
    PageView *m_view = nullptr;
    QLabel *m_pageStatus = nullptr;
    QLabel *m_searchStatus = nullptr;
    PreviewPlacement m_placement;
    std::optional<int> m_pendingPage; // asked for before it was produced
    bool m_started = false;
    bool m_stopped = false;
};
