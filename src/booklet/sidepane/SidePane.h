#pragma once

#include <QWidget>
#include <functional>

class OutlineTree;
class QAction;
class QMenu;
class QTabWidget;
class SearchPanel;
class ThumbnailStrip;
struct Page;

// The preview's side pane: the search panel while it is open, above the notebook of the outline
// "Esboço" and the thumbnails "Miniaturas". The tab strip shows only while both are shown, and
// the pane itself only while something in it is.
class SidePane : public QWidget
{
    Q_OBJECT

public:
    // `page` reads a produced page by its number, for the thumbnails.
    explicit SidePane(std::function<Page(int)> page, QWidget *parent = nullptr);

    SearchPanel *searchPanel() const { return m_search; }
    OutlineTree *outline() const { return m_outline; }
    ThumbnailStrip *thumbnails() const { return m_thumbnails; }
    QTabWidget *notebook() const { return m_notebook; }
    QMenu *menu() const { return m_menu; }
    // The two toggling items of the pane menu, for other menus to offer too.
    QAction *outlineToggle() const { return m_outlineToggle; }
    QAction *thumbnailsToggle() const { return m_thumbnailsToggle; }

    void setSearchPanelOpen(bool open);
    void setOutlineShown(bool shown);
    void setThumbnailsShown(bool shown);
    // The first page has arrived: from now on the outline and thumbnails have something to show.
    void setHasPages(bool hasPages);

private:
    void updateVisibility();

    SearchPanel *m_search = nullptr;
    QTabWidget *m_notebook = nullptr;
    OutlineTree *m_outline = nullptr;
    ThumbnailStrip *m_thumbnails = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_outlineToggle = nullptr;
    QAction *m_thumbnailsToggle = nullptr;
    bool m_searchOpen = false;
    bool m_outlineShown = true;
    bool m_thumbnailsShown = true;
    bool m_hasPages = false;
};
