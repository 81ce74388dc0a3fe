/*
 * Draws each navigator button's picture as vector shapes. paint centres the largest square that
 * fits the rectangle it is given, scales the 24-unit grid onto that square and draws the shapes
 * chosen by the button, in grey when the icon is disabled. pixmap clears a transparent canvas of
 * the asked size and paints onto it through the same paint. The helpers in the unnamed namespace
 * each draw one kind of shape in grid units, and clone gives a new engine for the same button.
 */
#include "dbcontrols/NavigatorIconEngine.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Pictures are drawn on a 24 x 24 grid and scaled to the size asked for.
constexpr qreal kGrid = 24.0;

// Colours by role: moving and refreshing, adding and saving, removing and cancelling, the pencil's
// body, its outline and cap, and every shape of a disabled picture.
const QColor kMoveColour(0x1f, 0x4e, 0x9c);
const QColor kAddColour(0x2e, 0x8b, 0x37);
const QColor kRemoveColour(0xc0, 0x39, 0x2b);
const QColor kPencilColour(0xe0, 0xa5, 0x26);
const QColor kOutlineColour(0x40, 0x40, 0x40);
const QColor kDisabledColour(0x9a, 0x9a, 0x9a);

// Fills the triangle with the colour passed in, with no outline, and leaves the painter's pen and
// brush as they were.
void fillTriangle(QPainter &p, QPointF a, QPointF b, QPointF c, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, colour);
}

// The pen width of 3 is in grid units, so it grows with the scale set in paint; round caps and
// joins soften the line ends and the bend of the tick.
void strokeLines(QPainter &p, const QList<QPointF> &points, const QColor &colour)
{
    p.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points.constData(), int(points.size()));
}

// Takes the greyed flag rather than one colour because the pencil has three fills and an outline.
// Rotating by -45 about the grid's centre lays the body along a diagonal, with the cap at the
// upper right and the point at the lower left; save and restore keep the rotation from reaching
// later drawing.
void drawPencil(QPainter &p, bool greyed)
{
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    p.setPen(QPen(greyed ? kDisabledColour : kOutlineColour, 1.0));
    p.setBrush(greyed ? kDisabledColour.lighter(120) : kPencilColour);
    p.drawRect(QRectF(-5, -2.5, 12, 5));
    p.setBrush(greyed ? kDisabledColour : kOutlineColour);
    p.drawRect(QRectF(7, -2.5, 2.5, 5));
    const QPointF tip[] = {{-5, -2.5}, {-5, 2.5}, {-9.5, 0}};
    p.setBrush(greyed ? kDisabledColour.lighter(120) : QColor(0xf3, 0xd9, 0xa4));
    p.drawPolygon(tip, 3);
    p.restore();
}

void drawRefresh(QPainter &p, const QColor &colour)
{
    // Three quarters of a circle turning anticlockwise, with the arrow head at its end.
    const QPointF centre(12, 12);
    const qreal radius = 7;
    const qreal startDegrees = 45;
    const qreal spanDegrees = 270;
    // drawArc takes its angles in sixteenths of a degree, counted anticlockwise from three
    // o'clock; the flat cap keeps the arc from reaching past the base of the arrow head.
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
              int(startDegrees * 16), int(spanDegrees * 16));
    // The arc ends at 45 + 270 = 315 degrees. Traced: the tail lies at about (16.95, 16.95), below
    // and right of the centre, the direction of travel is about (0.71, -0.71), so the head's point
    // falls near (19.8, 14.1) and its base spans 3.6 units either side of the tail along the
    // radius.
    const qreal end = qDegreesToRadians(startDegrees + spanDegrees);
    // On screen y grows downwards, so the angle's sine is subtracted.
    const QPointF tail(centre.x() + radius * qCos(end), centre.y() - radius * qSin(end));
    const QPointF along(-qSin(end), -qCos(end)); // direction of travel at the end
    const QPointF across(qCos(end), -qSin(end)); // outwards from the centre
    fillTriangle(p, tail + along * 4.0, tail + across * 3.6, tail - across * 3.6, colour);
}

} // namespace

NavigatorIconEngine::NavigatorIconEngine(DBNavigator::Button button)
    : m_button(button)
{
}

QIconEngine *NavigatorIconEngine::clone() const
{
    return new NavigatorIconEngine(m_button);
}

QString NavigatorIconEngine::key() const
{
    return QStringLiteral("NavigatorIconEngine");
}

QPixmap NavigatorIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // The engine's default leaves the pixels around the picture uninitialised.
    QPixmap canvas(size);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The whole canvas is the target rectangle, so a size that is not square gets the square
    // picture centred in it.
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return canvas;
}

void NavigatorIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    using Button = DBNavigator::Button;
    QPainter &p = *painter;
    const bool greyed = mode == QIcon::Disabled;
    // A disabled picture takes the grey whatever its role colour.
    const auto colour = [greyed](const QColor &normal) { return greyed ? kDisabledColour : normal; };

    // Save and restore hand the caller's painter back with its transform and render hints
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Example: a 48 x 32 rectangle gives a side of 32, shifted 8 across and 0 down and scaled by
    // 32 / 24, so the grid fills the centred 32 x 32 square.
    const qreal side = qMin(rect.width(), rect.height());
    p.translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    p.scale(side / kGrid, side / kGrid);

    switch (m_button) {
    // First and Last mirror each other, a bar at the edge beside a triangle pointing to it; Prior
    // and Next are the triangle alone.
    case Button::First:
        p.fillRect(QRectF(5, 5, 2.5, 14), colour(kMoveColour));
        fillTriangle(p, {18, 5}, {18, 19}, {9, 12}, colour(kMoveColour));
        break;
    case Button::Prior:
        fillTriangle(p, {16, 5}, {16, 19}, {7, 12}, colour(kMoveColour));
        break;
    case Button::Next:
        fillTriangle(p, {8, 5}, {8, 19}, {17, 12}, colour(kMoveColour));
        break;
    case Button::Last:
        fillTriangle(p, {6, 5}, {6, 19}, {15, 12}, colour(kMoveColour));
        p.fillRect(QRectF(16.5, 5, 2.5, 14), colour(kMoveColour));
        break;
    case Button::Insert:
        p.fillRect(QRectF(10.5, 4, 3, 16), colour(kAddColour));
        p.fillRect(QRectF(4, 10.5, 16, 3), colour(kAddColour));
        break;
    // The plus sign's horizontal bar, alone.
    case Button::Delete:
        p.fillRect(QRectF(4, 10.5, 16, 3), colour(kRemoveColour));
        break;
    case Button::Edit:
        drawPencil(p, greyed);
        break;
    case Button::Post:
        strokeLines(p, {{5, 12.5}, {10, 17.5}, {19, 6.5}}, colour(kAddColour));
        break;
    case Button::Cancel:
        strokeLines(p, {{6, 6}, {18, 18}}, colour(kRemoveColour));
        strokeLines(p, {{18, 6}, {6, 18}}, colour(kRemoveColour));
        break;
    case Button::Refresh:
        drawRefresh(p, colour(kMoveColour));
        break;
    }
    p.restore();
}
