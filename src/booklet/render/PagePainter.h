#pragma once

#include "booklet/render/TextSpan.h"

#include <QHash>
#include <QImage>
#include <QString>

class QColor;
class QPainter;
struct Page;

// Paints report pages. The screen, the thumbnails, the printer and the tests all paint through
// it. It keeps each named picture loaded once, ready for drawing, so one painter should serve a
// whole run of pages; it is not shared between threads.
class PagePainter
{
public:
    // Paints `page` taking the painter's device to be `dpi` dots per inch: a thousandth of a
    // millimetre is dpi / 25400 pixels before the painter's own transformation. Texts keep
    // their point sizes at that resolution whatever resolution the device itself reports.
    void paint(QPainter &painter, const Page &page, double dpi);

    // Draws `span` of one of `page`'s texts again over itself in `foreground` on `background`,
    // placed and clipped as paint() placed and clipped the text. Nothing for a span that is no
    // part of a text.
    void paintHighlight(QPainter &painter, const Page &page, double dpi, const TextSpan &span,
                        const QColor &background, const QColor &foreground);

private:
    const QImage &loadedPicture(const QString &name);

    QHash<QString, QImage> m_pictures;
};
