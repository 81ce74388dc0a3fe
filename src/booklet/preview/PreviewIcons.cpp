/*
 * Draws the preview's pictures with QPainter on a 24 × 24 grid: small shape helpers are combined
 * per icon. An icon engine scales that grid to whatever rectangle Qt asks for and dims disabled
 * icons. Pixmaps come from painting into a transparent pixmap of the requested size. The zoom
 * pointer reuses the magnifier shape on a 32 × 32 pixmap.
 */
#include "booklet/preview/PreviewIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Draws on a 24 × 24 grid.
void sheet(QPainter &p, const QRectF &rect)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(rect);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // Grey text lines every 2.5 units start 3 below the top and are inset 2 at each side. For a
    // sheet from 2 to 10 high, lines fall at 5 and 7.5, because 10 is not below 9.
    for (double y = rect.top() + 3; y < rect.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(rect.left() + 2, y), QPointF(rect.right() - 2, y));
}

void triangle(QPainter &p, double x, double pointingLeft)
{
    // The flat edge stands at x from 6 to 18, and the tip lies 6 units to its left or right at
    // height 12.
    QPainterPath path;
    const double dx = pointingLeft ? -6 : 6;
    path.moveTo(x, 6);
    path.lineTo(x + dx, 12);
    path.lineTo(x, 18);
    path.closeSubpath();
    p.fillPath(path, QColor(30, 80, 160));
}

void magnifier(QPainter &p, const QPointF &centre, double radius, bool plus)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    // The handle runs along the down-right diagonal from 0.7 to 1.6 radii out. The minus bar is
    // one radius long, and the plus adds the same bar upright.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.6, radius * 1.6));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(centre - QPointF(radius * 0.5, 0), centre + QPointF(radius * 0.5, 0));
    if (plus)
        p.drawLine(centre - QPointF(0, radius * 0.5), centre + QPointF(0, radius * 0.5));
}

void draw(QPainter &p, PreviewIcon icon)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case PreviewIcon::Print:
        // A sheet coming out of the top, the grey printer body, then a sheet coming out in front
        // of it.
        sheet(p, QRectF(7, 2, 10, 8));
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(190, 190, 190));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        sheet(p, QRectF(6, 15, 12, 7));
        break;
    case PreviewIcon::TextSearch:
        sheet(p, QRectF(3, 2, 13, 18));
        magnifier(p, QPointF(14, 13), 4.5, false);
        break;
    case PreviewIcon::WholePage:
        sheet(p, QRectF(6, 2, 12, 20));
        break;
    case PreviewIcon::PageWidth:
        sheet(p, QRectF(2, 4, 20, 18));
        p.setPen(QPen(QColor(30, 80, 160), 1.5));
        p.drawLine(QPointF(3, 2), QPointF(21, 2));
        break;
    case PreviewIcon::ActualSize: {
        sheet(p, QRectF(4, 2, 16, 20));
        QFont font;
        font.setPixelSize(8);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(30, 80, 160));
        // The white strip covers the sheet's lines behind the "1:1" text so the text reads
        // clearly.
        p.fillRect(QRectF(5, 8, 14, 8), Qt::white);
        p.drawText(QRectF(4, 7, 16, 10), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case PreviewIcon::FirstPage:
        // A bar at 5 to 7, then a left-pointing triangle with its edge at 15 and its tip at 9.
        // LastPage mirrors this.
        p.fillRect(QRectF(5, 6, 2, 12), QColor(30, 80, 160));
        triangle(p, 15, true);
        break;
    case PreviewIcon::PriorPage:
        triangle(p, 15, true);
        break;
    case PreviewIcon::NextPage:
        triangle(p, 9, false);
        break;
    case PreviewIcon::LastPage:
        triangle(p, 9, false);
        p.fillRect(QRectF(17, 6, 2, 12), QColor(30, 80, 160));
        break;
    case PreviewIcon::SinglePage:
        sheet(p, QRectF(7, 3, 10, 14));
        break;
    case PreviewIcon::Continuous:
        sheet(p, QRectF(7, 1, 10, 10));
        sheet(p, QRectF(7, 13, 10, 10));
        break;
    case PreviewIcon::TwoPage:
        sheet(p, QRectF(2, 5, 9, 13));
        sheet(p, QRectF(13, 5, 9, 13));
        break;
    case PreviewIcon::ContinuousTwoPage:
        sheet(p, QRectF(2, 1, 9, 10));
        sheet(p, QRectF(13, 1, 9, 10));
        sheet(p, QRectF(2, 13, 9, 10));
        sheet(p, QRectF(13, 13, 9, 10));
        break;
    }
}

class PreviewIconEngine : public QIconEngine
{
public:
    explicit PreviewIconEngine(PreviewIcon icon) : m_icon(icon) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        // A 48 × 48 request scales by 2, so every drawing call keeps its 24-grid numbers.
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        // Disabled icons are drawn at 35 % opacity, not in a separate picture.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        draw(*painter, m_icon);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // Filled transparent first, so only the drawn shapes are opaque.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // Lets a QIcon copy have its own engine drawing the same picture.
    QIconEngine *clone() const override { return new PreviewIconEngine(m_icon); }

private:
    PreviewIcon m_icon;
};

} // namespace

QIcon previewIcon(PreviewIcon icon)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new PreviewIconEngine(icon));
}

QCursor zoomCursor(bool zoomIn)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A radius of 8 centred at 12 keeps the glass and the 12.8-unit handle inside the 32-pixel
    // square.
    magnifier(painter, QPointF(12, 12), 8, zoomIn);
    painter.end();
    // The hot spot is the glass's centre, so the click lands where the magnifier points.
    return QCursor(pixmap, 12, 12);
}
