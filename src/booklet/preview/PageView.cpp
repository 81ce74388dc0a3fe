/*
 * Shows a page store's pages in a scroll area. The scroll bar ranges, the page rectangles and the
 * pages in sight all come from a PageArrangement, which is built from the display, the zoomed page
 * size, the page count, the current page and the viewport width. Pages are decoded from the store
 * only when painted and are kept in a small cache. In the continuous displays, scrolling moves the
 * current page and asks for more pages. The fit modes work the zoom out again whenever the view is
 * resized or the display changes.
 */
#include "booklet/preview/PageView.h"

#include "booklet/preview/PageStore.h"
#include "booklet/preview/PreviewIcons.h"
#include "booklet/preview/PreviewInput.h"
#include "booklet/report/BookletReport.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// A screen shows a page at 100 % with 96 of its logical pixels to the inch.
constexpr double kScreenDpi = 96;
// Points added to or taken from the zoom by each zoom tool click.
constexpr int kZoomToolStep = 20;
// Decoded pages kept for repainting; pages are small, and read back quickly when gone.
constexpr int kCachedPages = 8;

} // namespace

// The cache keeps at most kCachedPages decoded pages, since each one is inserted at the default
// cost of one.
PageView::PageView(const PageStore &store, QWidget *parent)
    : QAbstractScrollArea(parent), m_store(store), m_pages(kCachedPages)
{
    setObjectName(QStringLiteral("pageView"));
    setAccessibleName(QStringLiteral("Páginas do relatório"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);

    auto *tools = new QActionGroup(this);
    // Both tools sit in one QActionGroup, which is exclusive by default, so checking one unchecks
    // the other. The scroll tool starts checked.
    m_scrollTool = new QAction(QStringLiteral("Scroll Tool"), tools);
    m_scrollTool->setObjectName(QStringLiteral("scrollTool"));
    m_scrollTool->setCheckable(true);
    m_scrollTool->setChecked(true);
    m_zoomTool = new QAction(QStringLiteral("Zoom Tool"), tools);
    m_zoomTool->setObjectName(QStringLiteral("zoomTool"));
    m_zoomTool->setCheckable(true);
    // Reads the modifiers held right now, so a Shift already down shows the zoom-out magnifier as
    // soon as the tool changes.
    connect(tools, &QActionGroup::triggered, this, [this] { updatePointer(QGuiApplication::keyboardModifiers()); });
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pageViewMenu"));
    m_menu->addAction(m_scrollTool);
    m_menu->addAction(m_zoomTool);
    m_menu->addSeparator();
    updatePointer(Qt::NoModifier);
}

PageView::~PageView() = default;

QSizeF PageView::paperSize() const
{
    // Until setPageCount has read the first page, m_paperSize is invalid and BookletReport's paper
    // size is used.
    return m_paperSize.isValid() ? QSizeF(m_paperSize) : QSizeF(BookletReport::paperSize());
}

// The paper size is taken in units of which 25400 make an inch. For example, 210000 by 297000
// units at 100 % gives 793.70 by 1122.52, which rounds to 794 by 1123 pixels.
QSizeF PageView::pageSizeAt(double zoom) const
{
    // Whole pixels, so that every page starts on a pixel and its frame and bars are sharp.
    const QSizeF size = paperSize() * (kScreenDpi * zoom / 100 / 25400);
    return QSizeF(std::round(size.width()), std::round(size.height()));
}

PageArrangement PageView::arrangement() const
{
    return PageArrangement(m_display, pageSizeAt(m_zoom), m_pageCount, m_current, viewport()->width());
}

void PageView::setPageCount(int count)
{
    // Fewer pages means the store was emptied, so cached pages under the same numbers must not be
    // shown again.
    if (count < m_pageCount)
        m_pages.clear();
    const int before = m_pageCount;
    m_pageCount = count;
    if (before == 0 && count > 0) {
        // The first page's paper size is read once, when pages first appear, and the fit zoom is
        // worked out from it.
        m_paperSize = cachedPage(1)->paperSize;
        updateFitZoom();
    }
    // With no pages the current page stays 1. Otherwise it is pulled back to the last page.
    if (m_current > std::max(1, count))
        m_current = std::max(1, count);
    // In the paged displays a relayout happens only when the current page was within one of the
    // old last page. For example, with 10 pages before, a current page of 9 or 10 relays out and a
    // current page of 5 does not.
    if (before == 0 || PageArrangement::isContinuous(m_display) || m_current + 1 >= before)
        relayout();
}

void PageView::showPage(int page)
{
    // Always relays out and scrolls, but signals only a real change of page.
    page = std::clamp(page, 1, std::max(1, m_pageCount));
    const bool changed = page != m_current;
    m_current = page;
    relayout();
    scrollToPage(page);
    if (changed)
        Q_EMIT currentPageChanged(page);
}

void PageView::setDisplay(Display display)
{
    if (display == m_display)
        return;
    m_display = display;
    // The column count depends on the display, so a fitted zoom is worked out again before the
    // relayout.
    updateFitZoom();
    relayout();
    scrollToPage(m_current);
    Q_EMIT zoomChanged();
}

void PageView::setFit(Fit fit)
{
    m_fit = fit;
    updateFitZoom();
    relayout();
    scrollToPage(m_current);
    Q_EMIT zoomChanged();
}

void PageView::setZoom(int percent)
{
    // A typed zoom ends fitting, so later resizes keep this percent.
    m_fit = Fit::None;
    m_zoom = std::clamp(percent, previewinput::kMinimumZoom, previewinput::kMaximumZoom);
    relayout();
    scrollToPage(m_current);
    Q_EMIT zoomChanged();
}

void PageView::updateFitZoom()
{
    if (m_fit == Fit::None)
        return;
    if (m_fit == Fit::ActualSize) {
        m_zoom = 100;
        return;
    }
    const QSizeF atFull = pageSizeAt(100);
    // Worked example: with one column 794 pixels wide at 100 % and room of 600 by 900, the width
    // allows 75.57 and the height 1123 allows 80.14. Whole page takes the smaller value, 75.57.
    const int columns = PageArrangement::columns(m_display);
    const double rowWidth = columns * atFull.width() + (columns - 1) * PageArrangement::kGap;
    // The room inside the margins, with no scroll bar beside the pages.
    const QSize room = maximumViewportSize() - QSize(2 * PageArrangement::kMargin, 2 * PageArrangement::kMargin);
    double zoom = 100 * room.width() / rowWidth;
    if (m_fit == Fit::WholePage)
        zoom = std::min(zoom, 100 * room.height() / atFull.height());
    if (m_fit == Fit::PageWidth && PageArrangement::isContinuous(m_display))
        zoom = 100 * (room.width() - verticalScrollBar()->sizeHint().width()) / rowWidth;
    // Rounded down to a whole percent and kept at least 1. This is not held to the typed zoom's 25
    // to 250 range.
    m_zoom = std::max(1.0, std::floor(zoom));
}

void PageView::relayout()
{
    const QSizeF content = arrangement().contentSize();
    const QSize view = viewport()->size();
    // Keeps scrollContentsBy from treating range changes as the user scrolling.
    m_positioning = true;
    // The range is the content size minus the viewport. Content 2000 high in a 700 high view
    // scrolls from 0 to 1300.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.width())) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.height())) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
    m_positioning = false;
    viewport()->update();
}

void PageView::scrollToPage(int page)
{
    const QRectF rect = arrangement().pageRect(page);
    // A page the arrangement does not place gives an empty rectangle and leaves the view where it
    // is.
    if (rect.isEmpty())
        return;
    m_positioning = true;
    // Puts the page's top kMargin pixels below the viewport's top. Only the vertical position
    // changes.
    verticalScrollBar()->setValue(int(rect.top() - PageArrangement::kMargin));
    m_positioning = false;
    viewport()->update();
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    // Programmatic moves and the paged displays keep their current page. Only user scrolling in a
    // continuous display follows the view.
    if (m_positioning || !PageArrangement::isContinuous(m_display))
        return;
    const PageArrangement pages = arrangement();
    const int front = pages.pageAt(verticalScrollBar()->value());
    // The pages meeting the viewport, in content coordinates at the present scroll position.
    const QList<int> inSight = pages.pagesIn(QRectF(QPointF(0, verticalScrollBar()->value()), QSizeF(viewport()->size())));
    if (!inSight.isEmpty())
        Q_EMIT pagesWanted(inSight.last() + 1);
    if (front != m_current) {
        m_current = front;
        Q_EMIT currentPageChanged(front);
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A fitted zoom follows the new viewport size, and zoomChanged is emitted only when the
    // percent moves.
    if (m_fit != Fit::None) {
        const double before = m_zoom;
        updateFitZoom();
        if (m_zoom != before)
            Q_EMIT zoomChanged();
    }
    relayout();
    scrollToPage(m_current);
}

const Page *PageView::cachedPage(int page)
{
    if (Page *cached = m_pages.object(page))
        return cached;
    // Raises what PageStore::page raises. The cache owns the new page, so the returned pointer
    // holds only until a later insert may evict it.
    auto *read = new Page(m_store.page(page));
    m_pages.insert(page, read);
    return read;
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The exposed area moved into content coordinates, which are the ones the arrangement's
    // rectangles use.
    const QRectF area = QRectF(event->rect()).translated(offset);
    const PageArrangement pages = arrangement();
    // The painter's resolution follows the zoom. At 150 % pages are drawn at 144 dots to the inch.
    const double dpi = kScreenDpi * m_zoom / 100;
    for (int number : pages.pagesIn(area)) {
        const QRectF rect = pages.pageRect(number).translated(-offset);
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        // A read or paint failure is caught per page, so the other pages in sight are still drawn.
        try {
            const Page &page = *cachedPage(number);
            m_painter.paint(painter, page, dpi);
            for (auto found = m_highlights.constFind(number); found != m_highlights.cend() && found.key() == number; ++found)
                m_painter.paintHighlight(painter, page, dpi, *found, palette().color(QPalette::Highlight),
                                         palette().color(QPalette::HighlightedText));
        } catch (const std::exception &) {
            // A page that cannot be read back stays blank here; printing it reports the error.
        }
        painter.restore();
        painter.setPen(QPen(Qt::black, 1));
        // The frame is drawn after restore, outside the clip. The half-pixel widening puts the
        // 1-pixel line on the pixels just around the page's whole-pixel rectangle.
        painter.drawRect(rect.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    updatePointer(event->modifiers());
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl with a navigation key only signals a step. Any other Ctrl key goes on to the plain keys
    // below, so Ctrl+Down still scrolls.
    if (control) {
        switch (event->key()) {
        case Qt::Key_Home:
            Q_EMIT stepRequested(Step::First);
            return;
        case Qt::Key_PageUp:
            Q_EMIT stepRequested(Step::Prior);
            return;
        case Qt::Key_PageDown:
            Q_EMIT stepRequested(Step::Next);
            return;
        case Qt::Key_End:
            Q_EMIT stepRequested(Step::Last);
            return;
        default:
            break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Up:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_PageUp:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Left:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    // Return and Enter are left accepted and do nothing, so the window does not get them.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // ignored
    default:
        // Esc and the rest go to the window.
        event->ignore();
    }
}

void PageView::keyReleaseEvent(QKeyEvent *event)
{
    updatePointer(event->modifiers());
    // Handing the release to the base lets it do its usual handling after the pointer is updated.
    QAbstractScrollArea::keyReleaseEvent(event);
}

void PageView::setHighlights(const QMultiHash<int, TextSpan> &highlights)
{
    m_highlights = highlights;
    viewport()->update();
}

void PageView::setBusy(bool busy)
{
    m_busy = busy;
    updatePointer(QGuiApplication::keyboardModifiers());
}

void PageView::updatePointer(Qt::KeyboardModifiers modifiers)
{
    // Busy wins over either tool. The zoom tool shows zoom in unless Shift is held.
    if (m_busy)
        viewport()->setCursor(Qt::WaitCursor);
    else if (m_zoomTool->isChecked())
        viewport()->setCursor(zoomCursor(!(modifiers & Qt::ShiftModifier)));
    else
        viewport()->setCursor(Qt::OpenHandCursor);
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_scrollTool->isChecked()) {
        // The drag origin is recorded even while busy. Only the pointer shape waits.
        m_dragFrom = event->position().toPoint();
        if (!m_busy)
            viewport()->setCursor(Qt::ClosedHandCursor);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_scrollTool->isChecked()) {
        // Moves by the change since the last move event, with the pages following the pointer, so
        // the scroll values go down by the distance moved.
        const QPoint moved = event->position().toPoint() - m_dragFrom;
        m_dragFrom = event->position().toPoint();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
    } else {
        updatePointer(event->modifiers());
    }
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_zoomTool->isChecked()) {
        const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
        // A click counts only when the 1 × 1 rectangle at the pointer, in content coordinates,
        // falls on a page.
        if (!arrangement().pagesIn(QRectF(event->position() + offset, QSizeF(1, 1))).isEmpty()) {
            const int step = event->modifiers() & Qt::ShiftModifier ? -kZoomToolStep : kZoomToolStep;
            // Steps from the rounded zoom. A zoom of 75.6 becomes 96, or 56 with Shift. setZoom
            // then holds the result within 25 to 250 and ends fitting.
            setZoom(int(std::lround(m_zoom)) + step);
            Q_EMIT zoomedByTool(int(m_zoom));
        }
    }
    // Also brings back the open hand after a scroll tool drag has shown the closed one.
    updatePointer(event->modifiers());
}

void PageView::contextMenuEvent(QContextMenuEvent *event)
{
    // Opens at the event's global position, which also fits menus asked for from the keyboard.
    m_menu->popup(event->globalPos());
}
