/*
 * Stacks one thumbnail per page in a vertical scroll area, each drawn by the page painter at a
 * scale fixed once. setPageCount reads the first page's paper size, relayout turns it into a
 * thumbnail size and a scroll range, and paintEvent draws only the pages the exposed area crosses,
 * from a small cache of rendered images. A left click on a thumbnail emits pageClicked.
 */
#include "booklet/sidepane/ThumbnailStrip.h"

#include "booklet/report/Page.h"
#include "booklet/sidepane/PaneRules.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {

// A page at 100 % has 96 screen pixels to the inch, as in the page view.
constexpr double kScreenDpi = 96;
// Thumbnails kept painted: a strip's height of them and some to scroll back to.
constexpr int kCachedThumbnails = 24;

} // namespace

ThumbnailStrip::ThumbnailStrip(std::function<Page(int)> page, QWidget *parent)
    : QAbstractScrollArea(parent), m_page(std::move(page)), m_thumbnails(kCachedThumbnails)
{
    setObjectName(QStringLiteral("thumbnailStrip"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void ThumbnailStrip::setPageCount(int count)
{
    // Shrinking drops every cached image, not only those past the new count; growing keeps them.
    if (count < m_count)
        m_thumbnails.clear();
    // The paper size is read only when the strip goes from no pages to some; on failure
    // m_paperPixels stays empty and nothing is painted.
    if (m_count == 0 && count > 0) {
        try {
            const QSize paper = m_page(1).paperSize;
            // 25400 paperSize units make an inch at 96 pixels, so a width of 210000 gives about
            // 793.7 pixels.
            m_paperPixels = QSizeF(paper) * (kScreenDpi / 25400);
        } catch (const std::exception &) {
            // Unreadable pages show as blank thumbnails; the page view reports nothing either.
        }
    }
    m_count = count;
    relayout();
}

QSize ThumbnailStrip::thumbnailSize() const
{
    const QSizeF size = m_paperPixels * m_scale;
    return QSize(int(std::round(size.width())), int(std::round(size.height())));
}

QRect ThumbnailStrip::thumbnailRect(int page) const
{
    const QSize size = thumbnailSize();
    // A null rectangle contains no point, which mouseReleaseEvent relies on for pages past the
    // count.
    if (page < 1 || page > m_count || size.isEmpty())
        return {};
    const int left = panerules::thumbnailLeft(viewport()->width(), size.width(), verticalScrollBar()->isVisible());
    // With a pitch (height plus kDeadSpace) of 120 and the bar at 150, page 3 starts at 2 × 120 −
    // 150 = 90.
    const int top = (page - 1) * (size.height() + panerules::kDeadSpace) - verticalScrollBar()->value();
    return QRect(QPoint(left, top), size);
}

void ThumbnailStrip::relayout()
{
    // The scale is chosen once, only with a visible width and a known paper size; later resizes
    // keep it, so cached images stay valid.
    if (m_scale == 0 && width() > 0 && isVisible() && m_paperPixels.width() > 0)
        m_scale = panerules::thumbnailScale(width(), m_paperPixels.width());
    const QSize size = thumbnailSize();
    const int content = size.isEmpty() ? 0 : m_count * (size.height() + panerules::kDeadSpace);
    // For example 10 pages at a pitch of 120 in a 400 high viewport give a range of 0 to 800.
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, size.height() / 4));
    viewport()->update();
}

void ThumbnailStrip::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

const QImage *ThumbnailStrip::thumbnail(int page)
{
    if (const QImage *kept = m_thumbnails.object(page))
        return kept;
    const qreal ratio = devicePixelRatioF();
    auto *image = new QImage(thumbnailSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(ratio);
    image->fill(Qt::white);
    try {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_painter.paint(painter, m_page(page), kScreenDpi * m_scale);
    } catch (const std::exception &) {
        // A page that cannot be read back stays blank.
    }
    // Each insert costs 1, so at most 24 images are kept and older ones are deleted as new ones
    // arrive.
    m_thumbnails.insert(page, image);
    return image;
}

void ThumbnailStrip::paintEvent(QPaintEvent *event)
{
    const QSize size = thumbnailSize();
    if (size.isEmpty() || m_count == 0)
        return;
    QPainter painter(viewport());
    const int pitch = size.height() + panerules::kDeadSpace;
    const int top = verticalScrollBar()->value() + event->rect().top();
    const int bottom = verticalScrollBar()->value() + event->rect().bottom();
    // With a pitch of 120, the bar at 150 and rows 0 to 399 exposed, pages 2 to 5 are drawn.
    const int first = std::max(1, top / pitch + 1);
    const int last = std::min(m_count, bottom / pitch + 1);
    for (int page = first; page <= last; ++page) {
        const QRect rect = thumbnailRect(page);
        // Drawn before the next thumbnail() call, whose insert may delete this image.
        painter.drawImage(rect.topLeft(), *thumbnail(page));
        painter.setPen(Qt::black);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void ThumbnailStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const int pitch = thumbnailSize().height() + panerules::kDeadSpace;
    // A pitch above kDeadSpace means the thumbnails have a height; without one there is nothing to
    // click.
    if (event->button() == Qt::LeftButton && pitch > panerules::kDeadSpace) {
        const QPoint at = event->position().toPoint();
        const int page = (at.y() + verticalScrollBar()->value()) / pitch + 1;
        // The computed page may be past the count, or the point may lie in the gap or beside the
        // thumbnail; the containment test filters all of these.
        if (thumbnailRect(page).contains(at))
            Q_EMIT pageClicked(page);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}
