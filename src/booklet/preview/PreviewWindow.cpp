/*
 * Hosts the modal preview dialog: the toolbar, a splitter holding the side pane and the page view,
 * and a status bar. PageProduction fills a shared page store once the window is first shown. Its
 * signals grow the view and thumbnails, update the page status and serve a pending jump to a page
 * not yet produced. Toolbar and view commands drive the view, and PreviewSearch feeds highlights
 * and the search status. A production or search failure calls stop, which freezes the controls
 * before the error is rethrown inside runAction. Every close saves the window's placement.
 */
#include "booklet/preview/PreviewWindow.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PreviewPlacement.h"
#include "booklet/preview/PreviewResolutions.h"
#include "booklet/preview/PreviewSearch.h"
#include "booklet/preview/PreviewTexts.h"
#include "booklet/preview/PreviewToolBar.h"
#include "booklet/report/BookletReport.h"
#include "booklet/sidepane/OutlineTree.h"
#include "booklet/sidepane/PaneRules.h"
#include "booklet/sidepane/SearchPanel.h"
#include "booklet/sidepane/SidePane.h"
#include "booklet/sidepane/ThumbnailStrip.h"
#include "shell/Dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {

using Command = PreviewToolBar::Command;

constexpr int kPageStatusWidth = 275;

// Each screen's available area, without taskbars and docks, is a place the window may be pulled
// onto.
QList<QRect> screenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

} // namespace

PreviewWindow::PreviewWindow(BookletReport &report, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint),
      m_report(report)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Visualizando impressão"));
    setModal(true);
    m_report.setPrinterResolution(previewresolutions::printerResolution());
    m_report.setScreenResolution(previewresolutions::screenResolution(owner ? owner->screen() : QGuiApplication::primaryScreen()));
    m_production = new PageProduction(m_report, m_store, this);
    m_search = new PreviewSearch(m_store, *m_production, this);
    buildLayout();
    connectToolBar();
    connectProduction();
    connectSidePane();
    connectSearch();
    // The frame's thickness is unknown until the window is shown, so this first placement uses no
    // frame allowance, and showEvent places the window again.
    m_placement = PreviewPlacement::read();
    placeWindow(QSize());
    // The maximised state is applied after placing, so the geometry restored later is the stored
    // one.
    if (m_placement.maximised())
        setWindowState(windowState() | Qt::WindowMaximized);
    m_toolBar->showZoom(m_view->zoom(), m_view->fit());
    m_toolBar->showDisplay(m_view->display());
    updateControls();
}

// Production is cancelled first, while the store and the report it works on still exist.
PreviewWindow::~PreviewWindow()
{
    m_production->cancel();
}

void PreviewWindow::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new PreviewToolBar(this);
    layout->addWidget(m_toolBar);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setHandleWidth(2);
    m_splitter->setChildrenCollapsible(false);
    // The side pane reads pages through this lambda, so it sees the store as production fills it.
    m_sidePane = new SidePane([this](int page) { return m_store.page(page); }, m_splitter);
    // As wide at opening as the search panel's widest row, and never narrower.
    const int paneWidth = m_sidePane->searchPanel()->sizeHint().width();
    m_sidePane->setMinimumWidth(paneWidth);
    m_view = new PageView(m_store, m_splitter);
    m_splitter->addWidget(m_sidePane);
    m_splitter->addWidget(m_view);
    m_splitter->setStretchFactor(1, 1);
    // The view gets the rest of the width, at least 1 pixel, and only the view stretches when the
    // window is resized.
    m_splitter->setSizes({paneWidth, std::max(1, width() - paneWidth)});
    layout->addWidget(m_splitter, 1);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(true);
    m_pageStatus = new QLabel(statusBar);
    m_pageStatus->setObjectName(QStringLiteral("pageStatus"));
    m_pageStatus->setFixedWidth(kPageStatusWidth);
    m_pageStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_searchStatus = new QLabel(statusBar);
    m_searchStatus->setObjectName(QStringLiteral("searchStatus"));
    statusBar->addWidget(m_pageStatus);
    statusBar->addWidget(m_searchStatus, 1);
    layout->addWidget(statusBar);

    QMenu *menu = m_view->contextMenu();
    QAction *print = menu->addAction(QStringLiteral("Imprimir"));
    print->setObjectName(QStringLiteral("printMenuItem"));
    // The menu items trigger the toolbar's actions, so print and find each have one code path.
    connect(print, &QAction::triggered, m_toolBar->action(Command::Print), &QAction::trigger);
    QAction *find = menu->addAction(QStringLiteral("Localizar"));
    find->setObjectName(QStringLiteral("findMenuItem"));
    connect(find, &QAction::triggered, m_toolBar->action(Command::TextSearch), &QAction::trigger);
    // The enabled state is copied from the toolbar each time the menu opens, because
    // updateControls only touches the toolbar.
    connect(menu, &QMenu::aboutToShow, this, [this, print, find] {
        print->setEnabled(m_toolBar->action(Command::Print)->isEnabled());
        find->setEnabled(m_toolBar->action(Command::TextSearch)->isEnabled());
    });
    menu->addSeparator();
    menu->addAction(m_sidePane->outlineToggle());
    menu->addAction(m_sidePane->thumbnailsToggle());
}

void PreviewWindow::connectSidePane()
{
    // The search toggle opens and closes the panel; a second connection in connectSearch also ends
    // the search.
    connect(m_toolBar->action(Command::TextSearch), &QAction::toggled, m_sidePane, &SidePane::setSearchPanelOpen);
    connect(m_sidePane->outline(), &OutlineTree::pageChosen, this, &PreviewWindow::goToPage);
    // Choosing "more" goes to the page after the current one.
    connect(m_sidePane->outline(), &OutlineTree::moreChosen, this, [this] { goToPage(m_view->currentPage() + 1); });
    connect(m_sidePane->thumbnails(), &ThumbnailStrip::pageClicked, this, &PreviewWindow::goToPage);
    // The outline's shape depends on the current page, so it is rebuilt before the outline follows
    // the page.
    connect(m_view, &PageView::currentPageChanged, this, [this](int page) {
        updateOutline();
        m_sidePane->outline()->followPage(page);
    });
}

void PreviewWindow::connectSearch()
{
    SearchPanel *panel = m_sidePane->searchPanel();
    connect(panel, &SearchPanel::searchRequested, this, &PreviewWindow::startSearch);
    connect(panel, &SearchPanel::doneClicked, this, [this] {
        // The state is read before clearing, because clear sets it to Idle; the cancelled text is
        // shown only for a search that was still running.
        const bool running = m_search->state() == PreviewSearch::State::Running;
        m_search->clear();
        m_searchStatus->setText(running ? panerules::searchCancelledText() : QString());
    });
    connect(panel, &SearchPanel::occurrenceRequested, this, [this](SearchPanel::Occurrence which) {
        switch (which) {
        case SearchPanel::Occurrence::First:
            m_search->showFirst();
            break;
        case SearchPanel::Occurrence::Prior:
            m_search->showPrior();
            break;
        case SearchPanel::Occurrence::Next:
            m_search->showNext();
            break;
        case SearchPanel::Occurrence::Last:
            m_search->showLast();
            break;
        }
    });
    // Closing the panel ends its search.
    connect(m_toolBar->action(Command::TextSearch), &QAction::toggled, this, [this](bool open) {
        // This is also reached when stop unchecks the toggle; an idle search needs no clearing.
        if (!open && m_search->state() != PreviewSearch::State::Idle) {
            m_search->clear();
            m_searchStatus->clear();
        }
    });
    connect(m_search, &PreviewSearch::changed, this, &PreviewWindow::showSearch);
    connect(m_search, &PreviewSearch::occurrenceShown, this, &PreviewWindow::goToPage);
    // The error is rethrown inside runAction only after stop has frozen the controls.
    connect(m_search, &PreviewSearch::failed, this, [this](std::exception_ptr failure) {
        m_searchStatus->clear();
        stop();
        runAction([failure] { std::rethrow_exception(failure); });
    });
}

void PreviewWindow::startSearch()
{
    if (m_stopped)
        return;
    const SearchPanel *panel = m_sidePane->searchPanel();
    // The show-all choice is taken when the search starts, so changing it in the panel later does
    // not alter this search's highlights.
    m_searchShowsAll = panel->showAll();
    // The search starts at the view's current page when the panel asks for that, otherwise at page
    // 1.
    m_search->start(panel->query(), panel->startsAtCurrentPage() ? m_view->currentPage() : 1, QLocale::system());
}

void PreviewWindow::showSearch()
{
    using State = PreviewSearch::State;
    const State state = m_search->state();
    const QList<textsearch::Match> &matches = m_search->matches();
    m_sidePane->searchPanel()->showState(state == State::Idle      ? SearchPanel::State::Idle
                                         : state == State::Running ? SearchPanel::State::Running
                                                                   : SearchPanel::State::Active,
                                         !matches.isEmpty());
    // With show-all, every match is highlighted; otherwise only the current one is, and none is
    // highlighted before the first match is found.
    QMultiHash<int, TextSpan> highlights;
    if (m_searchShowsAll) {
        for (const textsearch::Match &match : matches)
            highlights.insert(match.page, match.span);
    } else if (m_search->current() >= 0) {
        const textsearch::Match &shown = matches.at(m_search->current());
        highlights.insert(shown.page, shown.span);
    }
    m_view->setHighlights(highlights);
    // An idle search leaves the status text to whichever handler cleared it.
    if (state == State::Idle)
        return;
    panerules::SearchStatus status;
    // current counts from 0 and is -1 for none, so the status shows 1 for the first match and 0
    // before any match.
    status.current = m_search->current() + 1;
    status.total = int(matches.size());
    status.morePages = m_search->morePages();
    status.showAll = m_searchShowsAll;
    status.caseSensitive = m_search->query().caseSensitive;
    status.wholeWords = m_search->query().wholeWords;
    m_searchStatus->setText(panerules::searchStatusText(status));
}

void PreviewWindow::updateOutline()
{
    // The outline's shape follows the current page, the pages stored so far and whether production
    // is complete.
    m_sidePane->outline()->setShape(
        panerules::outlineShape(m_view->currentPage(), m_store.count(), m_production->isComplete()));
}

void PreviewWindow::connectToolBar()
{
    connect(m_toolBar->action(Command::Print), &QAction::triggered, this, [this] {
        // Printing waits until production is idle and is refused after stop; this window only
        // emits printRequested.
        if (!m_production->isProducing() && !m_stopped)
            Q_EMIT printRequested();
    });
    const auto onTrigger = [this](Command command, auto &&slot) {
        connect(m_toolBar->action(command), &QAction::triggered, this, slot);
    };
    onTrigger(Command::WholePage, [this] { m_view->setFit(PageView::Fit::WholePage); });
    onTrigger(Command::PageWidth, [this] { m_view->setFit(PageView::Fit::PageWidth); });
    onTrigger(Command::ActualSize, [this] { m_view->setFit(PageView::Fit::ActualSize); });
    // A typed zoom goes to the view, which reports back through zoomChanged; that refreshes the
    // box and the toggles.
    connect(m_toolBar, &PreviewToolBar::zoomTyped, m_view, &PageView::setZoom);
    connect(m_view, &PageView::zoomChanged, this, [this] { m_toolBar->showZoom(m_view->zoom(), m_view->fit()); });

    onTrigger(Command::FirstPage, [this] { step(PageView::Step::First); });
    onTrigger(Command::PriorPage, [this] { step(PageView::Step::Prior); });
    onTrigger(Command::NextPage, [this] { step(PageView::Step::Next); });
    onTrigger(Command::LastPage, [this] { step(PageView::Step::Last); });
    connect(m_toolBar, &PreviewToolBar::pageTyped, this, &PreviewWindow::goToPage);
    connect(m_view, &PageView::stepRequested, this, &PreviewWindow::step);

    using Display = PageView::Display;
    onTrigger(Command::SinglePage, [this] { m_view->setDisplay(Display::SinglePage); });
    onTrigger(Command::Continuous, [this] { m_view->setDisplay(Display::Continuous); });
    onTrigger(Command::TwoPage, [this] { m_view->setDisplay(Display::TwoPage); });
    onTrigger(Command::ContinuousTwoPage, [this] { m_view->setDisplay(Display::ContinuousTwoPage); });

    connect(m_view, &PageView::currentPageChanged, this, [this] {
        // While production runs, the status shows arrival texts instead; after stop, the last text
        // stays.
        if (!m_production->isProducing() && !m_stopped)
            m_pageStatus->setText(previewtexts::pageShown(m_view->currentPage(), m_production->pageCount()));
        updateControls();
    });
    connect(m_view, &PageView::pagesWanted, this, [this](int page) {
        // The view asks for the pages it is about to show; nothing is requested after stop.
        if (!m_stopped)
            m_production->request(page);
    });
    connect(m_toolBar->closeButton(), &QToolButton::clicked, this, &PreviewWindow::closeCommand);
}

void PreviewWindow::connectProduction()
{
    connect(m_production, &PageProduction::pageProduced, this, &PreviewWindow::pageProduced);
    connect(m_production, &PageProduction::producingChanged, this, &PreviewWindow::producingChanged);
    connect(m_production, &PageProduction::completed, this, [this] {
        // A jump still pending at completion goes through goToPage again, which shows the last
        // page when the target lies beyond the count.
        if (m_pendingPage) {
            goToPage(*m_pendingPage);
            m_pendingPage.reset();
        }
        updateOutline();
        updateControls();
    });
    connect(m_production, &PageProduction::failed, this, [this](std::exception_ptr failure) {
        stop();
        runAction([failure] { std::rethrow_exception(failure); });
    });
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show starts production; showing the window again after hiding it does nothing
    // more.
    if (m_started)
        return;
    m_started = true;
    // Production starts once the window is up, so that its first paint is not held back.
    QTimer::singleShot(0, this, [this] {
        // The frame round the client area is known only now that the window is shown.
        const QSize frameExtra = frameGeometry().size() - size();
        // frameExtra is the frame's thickness: a 1000×700 frame round a 984×661 client gives
        // 16×39, which is added so that the stored outer size is kept. A maximised window is left
        // as it is.
        if (!frameExtra.isNull() && !isMaximized())
            placeWindow(frameExtra);
        m_pageStatus->setText(previewtexts::accessingData());
        m_production->start();
    });
}

void PreviewWindow::pageProduced(int page)
{
    // The view and thumbnails are sized to the page just produced, which is taken as the count so
    // far.
    m_view->setPageCount(page);
    m_sidePane->thumbnails()->setPageCount(page);
    m_sidePane->setHasPages(true);
    if (page == 1)
        m_view->showPage(1);
    updateOutline();
    m_pageStatus->setText(previewtexts::pageArrived(page, true, m_production->pageCount(), true));
    // A pending jump is served once its page or a later one exists: a jump pending to page 40 is
    // shown when page 40 arrives.
    if (m_pendingPage && page >= *m_pendingPage) {
        const int target = *m_pendingPage;
        m_pendingPage.reset();
        m_view->showPage(target);
    }
    updateControls();
}

void PreviewWindow::producingChanged(bool producing)
{
    m_toolBar->showProducing(producing);
    m_view->setBusy(producing);
    if (producing)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    if (!producing && !m_stopped)
        m_pageStatus->setText(previewtexts::pageShown(m_view->currentPage(), m_production->pageCount()));
    updateControls();
}

void PreviewWindow::goToPage(int page)
{
    if (m_stopped)
        return;
    // A stored page is shown and requested. A page beyond the count is shown as the last page when
    // production is complete. Otherwise the page is remembered and production is asked to reach
    // it.
    if (page <= m_store.count()) {
        m_view->showPage(page);
        m_production->request(page);
    } else if (m_production->isComplete()) {
        m_view->showPage(m_store.count());
    } else {
        m_pendingPage = page;
        m_production->request(page);
    }
    m_toolBar->showPage(m_view->currentPage());
    updateControls();
}

void PreviewWindow::goToLastPage()
{
    if (m_production->isComplete()) {
        goToPage(m_store.count());
        return;
    }
    // No page number reaches the largest int, so this jump is served only on completion, where
    // goToPage falls back to the last page.
    m_pendingPage = std::numeric_limits<int>::max();
    m_production->requestAll();
}

void PreviewWindow::step(PageView::Step step)
{
    if (m_stopped)
        return;
    // With two columns, a step moves by two pages from the start of the current pair instead of
    // from the current page.
    const int by = PageArrangement::columns(m_view->display());
    const int current = by == 2 ? PageArrangement::pairStart(m_view->currentPage()) : m_view->currentPage();
    switch (step) {
    case PageView::Step::First:
        goToPage(1);
        break;
    case PageView::Step::Prior:
        // Prior never goes below page 1; Next may pass the count and is settled by goToPage.
        goToPage(std::max(1, current - by));
        break;
    case PageView::Step::Next:
        goToPage(current + by);
        break;
    case PageView::Step::Last:
        goToLastPage();
        break;
    }
}

void PreviewWindow::updateControls()
{
    const int current = m_view->currentPage();
    const int columns = PageArrangement::columns(m_view->display());
    const int firstShown = columns == 2 ? PageArrangement::pairStart(current) : current;
    // lastShown is the last page on screen: a pair starting at 3 with 2 columns gives 4.
    const int lastShown = firstShown + columns - 1;
    const std::optional<int> count = m_production->pageCount();
    const bool atStart = firstShown <= 1;
    // Until the count is known, the end is never reached, so Next and Last stay enabled.
    const bool atEnd = count && lastShown >= *count;
    const bool live = !m_stopped;
    m_toolBar->showPage(current);
    m_toolBar->action(Command::FirstPage)->setEnabled(live && !atStart);
    m_toolBar->action(Command::PriorPage)->setEnabled(live && !atStart);
    m_toolBar->action(Command::NextPage)->setEnabled(live && !atEnd);
    m_toolBar->action(Command::LastPage)->setEnabled(live && !atEnd);
    // Every other command and both boxes are enabled exactly when the window has not been stopped.
    for (Command command : {Command::Print, Command::TextSearch, Command::WholePage, Command::PageWidth,
                            Command::ActualSize, Command::SinglePage, Command::Continuous, Command::TwoPage,
                            Command::ContinuousTwoPage})
        m_toolBar->action(command)->setEnabled(live);
    m_toolBar->zoomBox()->setEnabled(live);
    m_toolBar->pageBox()->setEnabled(live);
}

void PreviewWindow::stop()
{
    // Once set, this flag makes the navigation, search, page-request and print handlers here
    // return early.
    m_stopped = true;
    m_pendingPage.reset();
    m_production->cancel();
    // Unchecking the toggle closes the search panel and ends its search.
    m_toolBar->action(Command::TextSearch)->setChecked(false);
    updateControls();
}

void PreviewWindow::closeCommand()
{
    // While production runs, the button reads "Cancelar" and only stops production; otherwise it
    // closes the window.
    if (m_production->isProducing())
        stop();
    else
        reject();
}

// Every way of closing comes here: "Fechar", Esc and the window's close box.
void PreviewWindow::reject()
{
    // Production runs in slices on this thread, so once cancelled nothing of it is running.
    if (m_production->isProducing())
        stop();
    // The placement is saved on every close, whether production was cancelled or not, before the
    // dialog ends.
    savePlacement();
    QDialog::reject();
}

void PreviewWindow::placeWindow(QSize frameExtra)
{
    // On first use the client area has its designed size, the frame's corner its designed place.
    const QRect firstUse(kFirstPosition, kFirstClientSize + frameExtra);
    // The stored values override this default frame, and the result is pulled onto a screen that
    // is present.
    const QRect frame = pulledOntoScreens(m_placement.appliedTo(firstUse), screenAreas());
    move(frame.topLeft());
    // The frame allowance is taken off, because resize sets the client size while the stored
    // values describe the outer frame.
    resize(frame.size() - frameExtra);
}

void PreviewWindow::savePlacement() const
{
    PreviewPlacement placement;
    // Only normal and maximised are written; any other window state is saved as normal.
    placement.showCmd = isMaximized() ? PreviewPlacement::kShowMaximised : PreviewPlacement::kShowNormal;
    // A maximised window keeps the place it will have when restored.
    const QRect frame = isMaximized() ? normalGeometry() : frameGeometry();
    placement.left = frame.left();
    placement.top = frame.top();
    placement.width = frame.width();
    placement.height = frame.height();
    placement.write();
}
