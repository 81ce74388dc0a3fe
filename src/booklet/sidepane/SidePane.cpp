/*
 * Assembles the side pane: a search panel, hidden at first, above a notebook holding the outline
 * and the thumbnail strip, plus a pane menu opened from either view's context menu. Four flags
 * (search open, outline shown, thumbnails shown, has pages) are kept here; every setter stores its
 * flag and calls updateVisibility, which alone derives the menu captions and what is visible. The
 * page reader passed in goes to the thumbnail strip.
 */
#include "booklet/sidepane/SidePane.h"

#include "booklet/report/Page.h"
#include "booklet/sidepane/OutlineTree.h"
#include "booklet/sidepane/SearchPanel.h"
#include "booklet/sidepane/ThumbnailStrip.h"

#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kOutlineTab = 0;
constexpr int kThumbnailsTab = 1;

} // namespace

SidePane::SidePane(std::function<Page(int)> page, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidePane"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_search = new SearchPanel(this);
    m_search->hide();
    layout->addWidget(m_search);
    m_notebook = new QTabWidget(this);
    m_notebook->setObjectName(QStringLiteral("notebook"));
    m_outline = new OutlineTree(m_notebook);
    // `page` is moved into the thumbnail strip; the pane keeps no copy of it.
    m_thumbnails = new ThumbnailStrip(std::move(page), m_notebook);
    m_notebook->addTab(m_outline, QStringLiteral("Esboço"));
    m_notebook->addTab(m_thumbnails, QStringLiteral("Miniaturas"));
    m_notebook->setCurrentIndex(kOutlineTab);
    // Screen readers name the notebook after its tab in front, and each view after its tab.
    m_outline->setAccessibleName(QStringLiteral("Esboço"));
    m_thumbnails->setAccessibleName(QStringLiteral("Miniaturas"));
    // The notebook's accessible name follows whichever tab is in front.
    const auto nameAfterCurrentTab = [this] {
        m_notebook->setAccessibleName(m_notebook->tabText(m_notebook->currentIndex()));
    };
    // The first addTab already made the outline current before this connection exists, so the name
    // is set once by hand.
    nameAfterCurrentTab();
    connect(m_notebook, &QTabWidget::currentChanged, this, nameAfterCurrentTab);
    layout->addWidget(m_notebook, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("paneMenu"));
    // The two toggles start without captions; updateVisibility gives each one from its current
    // flag.
    m_outlineToggle = m_menu->addAction(QString());
    m_outlineToggle->setObjectName(QStringLiteral("outlineToggle"));
    // Each toggle flips its own flag, so the same action hides and then shows its view.
    connect(m_outlineToggle, &QAction::triggered, this, [this] { setOutlineShown(!m_outlineShown); });
    m_thumbnailsToggle = m_menu->addAction(QString());
    m_thumbnailsToggle->setObjectName(QStringLiteral("thumbnailsToggle"));
    connect(m_thumbnailsToggle, &QAction::triggered, this, [this] { setThumbnailsShown(!m_thumbnailsShown); });
    QAction *expand = m_menu->addAction(QStringLiteral("Expande croqui"));
    expand->setObjectName(QStringLiteral("expandOutline"));
    connect(expand, &QAction::triggered, m_outline, &QTreeWidget::expandAll);
    QAction *collapse = m_menu->addAction(QStringLiteral("Contrai croqui"));
    collapse->setObjectName(QStringLiteral("collapseOutline"));
    connect(collapse, &QAction::triggered, m_outline, &QTreeWidget::collapseAll);
    // Both views open the same menu at the point clicked, mapped from that view's own coordinates.
    for (QWidget *holder : {static_cast<QWidget *>(m_outline), static_cast<QWidget *>(m_thumbnails)}) {
        connect(holder, &QWidget::customContextMenuRequested, this,
                [this, holder](const QPoint &at) { m_menu->popup(holder->mapToGlobal(at)); });
    }
    // Needed last: it gives the toggles their captions, and with no pages yet and the search
    // closed it hides the whole pane.
    updateVisibility();
}

void SidePane::setSearchPanelOpen(bool open)
{
    m_searchOpen = open;
    updateVisibility();
}

void SidePane::setOutlineShown(bool shown)
{
    m_outlineShown = shown;
    updateVisibility();
}

void SidePane::setThumbnailsShown(bool shown)
{
    m_thumbnailsShown = shown;
    updateVisibility();
}

void SidePane::setHasPages(bool hasPages)
{
    m_hasPages = hasPages;
    updateVisibility();
}

void SidePane::updateVisibility()
{
    m_outlineToggle->setText(m_outlineShown ? QStringLiteral("Esconde croqui") : QStringLiteral("Mostra croqui"));
    m_thumbnailsToggle->setText(m_thumbnailsShown ? QStringLiteral("Ocultar miniaturas")
                                                  : QStringLiteral("Exibir miniaturas"));
    m_notebook->setTabVisible(kOutlineTab, m_outlineShown);
    m_notebook->setTabVisible(kThumbnailsTab, m_thumbnailsShown);
    // With only one view shown the tab bar hides and the notebook shows that view alone.
    m_notebook->tabBar()->setVisible(m_outlineShown && m_thumbnailsShown);
    // Example: pages have arrived but both views are hidden, so the notebook hides and the pane
    // stays only while the search panel is open.
    const bool notebook = m_hasPages && (m_outlineShown || m_thumbnailsShown);
    m_notebook->setVisible(notebook);
    m_search->setVisible(m_searchOpen);
    setVisible(notebook || m_searchOpen);
}
