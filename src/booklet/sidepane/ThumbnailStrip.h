#pragma once

#include "booklet/render/PagePainter.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>
#include <functional>

struct Page;

// The thumbnails "Miniaturas": one per produced page, stacked in page order, each the page as
// the one page painter paints it at a small scale. Only thumbnails in sight are painted, and a
// few are kept, so that memory does not grow with the number of pages.
class ThumbnailStrip : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // `page` reads a produced page by its number, from 1.
    explicit ThumbnailStrip(std::function<Page(int)> page, QWidget *parent = nullptr);

    // There are `count` pages now; fewer forgets the thumbnails made so far.
    void setPageCount(int count);
    int pageCount() const { return m_count; }

    // Where thumbnail `page` lies in the viewport, scrolled as it is now.
    QRect thumbnailRect(int page) const;
    double scale() const { return m_scale; }
    int cachedThumbnails() const { return int(m_thumbnails.size()); }

Q_SIGNALS:
    void pageClicked(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    QSize thumbnailSize() const;
    const QImage *thumbnail(int page);

    std::function<Page(int)> m_page;
    PagePainter m_painter;
    QCache<int, QImage> m_thumbnails;
    QSizeF m_paperPixels; // of the first page, in pixels at 100 %
    double m_scale = 0;   // fixed at the first layout with a width
    int m_count = 0;
};
