#pragma once

#include "booklet/preview/PageArrangement.h"
#include "booklet/render/PagePainter.h"
#include "booklet/report/Page.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QHash>
#include <QPoint>

class PageStore;
class QActionGroup;
class QMenu;

// The preview's page view: the produced pages of a page store at a zoom, in one of four displays,
// painted by the one page painter at the screen's resolution, only where they are in sight.
// Dragging with the scroll tool moves the pages; the zoom tool zooms by 20 points a click (out
// with Shift).
class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using Display = PageArrangement::Display;
    // How the zoom follows the view: the whole page, its width, its real size, or a typed zoom.
    enum class Fit { WholePage, PageWidth, ActualSize, None };
    enum class Step { First, Prior, Next, Last };

    explicit PageView(const PageStore &store, QWidget *parent = nullptr);
    ~PageView() override;

    // The store has `count` pages now (fewer after it was emptied).
    void setPageCount(int count);
    int pageCount() const { return m_pageCount; }

    int currentPage() const { return m_current; }
    // Brings `page` (1 to pageCount()) to the front.
    void showPage(int page);

    Display display() const { return m_display; }
    void setDisplay(Display display);

    // The zoom in effect, in percent of the paper's real size on the screen.
    double zoom() const { return m_zoom; }
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    void setZoom(int percent);

    // Parts of texts drawn again in the highlight colours, by page number.
    void setHighlights(const QMultiHash<int, TextSpan> &highlights);

    // The pointer shows the hourglass while pages are produced.
    void setBusy(bool busy);

    QAction *scrollToolAction() const { return m_scrollTool; }
    QAction *zoomToolAction() const { return m_zoomTool; }
    // The page view's context menu; its owner adds its own items.
    QMenu *contextMenu() const { return m_menu; }

Q_SIGNALS:
    void currentPageChanged(int page);
    void zoomChanged();
    // A navigation key (Ctrl+Home, Ctrl+Page Up, Ctrl+Page Down, Ctrl+End).
    void stepRequested(PageView::Step step);
    // The continuous displays reached `page`: more pages may be wanted.
    void pagesWanted(int page);
    // The zoom tool changed the zoom.
    void zoomedByTool(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    PageArrangement arrangement() const;
    QSizeF paperSize() const;
    QSizeF pageSizeAt(double zoom) const;
    void updateFitZoom();
    void relayout();
    void scrollToPage(int page);
    void updatePointer(Qt::KeyboardModifiers modifiers);
    const Page *cachedPage(int page);

    const PageStore &m_store;
    PagePainter m_painter;
    QCache<int, Page> m_pages;
    QMultiHash<int, TextSpan> m_highlights;
    int m_pageCount = 0;
    QSize m_paperSize; // of the first page; every page of a booklet has the same
    int m_current = 1;
    Display m_display = Display::SinglePage;
    Fit m_fit = Fit::WholePage;
    double m_zoom = 100;
    bool m_busy = false;
    bool m_positioning = false;
    QPoint m_dragFrom;
    QAction *m_scrollTool = nullptr;
    QAction *m_zoomTool = nullptr;
    QMenu *m_menu = nullptr;
};
