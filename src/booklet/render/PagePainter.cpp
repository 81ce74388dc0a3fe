#include "booklet/render/PagePainter.h"

#include "booklet/barcode/RoundHalfEven.h"
#include "booklet/report/Page.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class DeviceGeometry
{
public:
    DeviceGeometry(const QPainter &painter, double dpi)
        : m_pixelsPerMicrometre(dpi / 25400.0), m_dpi(dpi),
          m_fontScale(dpi / std::max(1, painter.device()->logicalDpiY()))
    {
    }

    double pixels(int micrometres) const { return micrometres * m_pixelsPerMicrometre; }
    QRectF rect(const QRect &box) const
    {
        return QRectF(pixels(box.left()), pixels(box.top()), pixels(box.width()), pixels(box.height()));
    }
    double dpi() const { return m_dpi; }

    // A font of `pointSize` points as it must be asked of the device to measure that many
    // points at our resolution.
    QFont font(const QString &family, double pointSize, bool bold) const
    {
        QFont font(family);
        font.setPointSizeF(pointSize * m_fontScale);
        font.setBold(bold);
        return font;
    }

private:
    double m_pixelsPerMicrometre;
    double m_dpi;
    double m_fontScale;
};

void paintText(QPainter &painter, const DeviceGeometry &geometry, const TextCommand &text)
{
    if (text.text.isEmpty())
        return;
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    flags |= text.alignment == TextCommand::Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
    // Without TextDontClip drawText clips to the box, and only when the text overflows it.
    if (!text.clipped)
        flags |= Qt::TextDontClip;
    painter.setFont(geometry.font(text.fontFamily, text.pointSize, text.bold));
    painter.setPen(text.colour);
    painter.drawText(geometry.rect(text.box), flags, text.text);
}

void paintLine(QPainter &painter, const DeviceGeometry &geometry, const LineCommand &line)
{
    // As thick as its weight at this resolution, at least one pixel, drawn as that many one-pixel
    // lines so that every output shows the same dotted band; dots and gaps are as long as the
    // band is thick.
    const int thickness = std::max(1, roundHalfEven(geometry.dpi() * line.weight / 72.0));
    QPen pen(line.colour, 1.0, line.dotted ? Qt::CustomDashLine : Qt::SolidLine, Qt::FlatCap);
    if (line.dotted)
        pen.setDashPattern({double(thickness), double(thickness)});
    painter.setPen(pen);
    const double left = std::round(geometry.pixels(line.box.left()));
    const double right = std::round(geometry.pixels(line.box.left() + line.box.width()));
    const double top = std::round(geometry.pixels(line.box.top()));
    for (int row = 0; row < thickness; ++row)
        painter.drawLine(QPointF(left, top + row + 0.5), QPointF(right, top + row + 0.5));
}

void paintBarCode(QPainter &painter, const DeviceGeometry &geometry, const BarCodeCommand &barCode)
{
    // The bars were laid out in whole pixels of the printer. Where a narrow element still
    // covers nearly a pixel of this device, each bar and gap is drawn in whole device pixels,
    // never less than one, starting on a whole pixel: on the printer every bar keeps its width,
    // and on a screen at 100 % narrow and wide elements stay apart, so a reader still decodes
    // it, while the symbol grows by a tenth at most. Smaller than that (a page seen whole), the
    // symbol is only scaled down and stays inside its box.
    const double pixelRatio = painter.device()->devicePixelRatioF();
    const double scale = geometry.dpi() / barCode.resolution;
    const double devicePixels = scale * pixelRatio;
    int narrowest = std::numeric_limits<int>::max();
    for (const code39::Bar &bar : barCode.bars)
        narrowest = std::min(narrowest, bar.width);
    const bool wholePixels = narrowest * devicePixels >= 0.9;
    const auto onDevice = [&](int printerPixels) {
        const double pixels = printerPixels * devicePixels;
        return wholePixels ? std::max(1.0, std::round(pixels)) : pixels;
    };
    const double left = std::round(geometry.pixels(barCode.box.left()));
    const double top = std::round(geometry.pixels(barCode.box.top()));
    const double barHeight = barCode.barHeight * scale;
    double at = std::round(left * pixelRatio);
    int laidOut = 0; // printer pixels of the symbol drawn so far
    for (const code39::Bar &bar : barCode.bars) {
        if (bar.x > laidOut)
            at += onDevice(bar.x - laidOut);
        const double width = onDevice(bar.width);
        painter.fillRect(QRectF(at / pixelRatio, top, width / pixelRatio, barHeight), barCode.colour);
        at += width;
        laidOut = bar.x + bar.width;
    }

    painter.setFont(geometry.font(barCode.fontFamily, barCode.pointSize, false));
    painter.setPen(barCode.colour);
    painter.drawText(QRectF(left, top + barHeight, geometry.pixels(barCode.box.width()), 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, barCode.text);
}

} // namespace

void PagePainter::paint(QPainter &painter, const Page &page, double dpi)
{
    const DeviceGeometry geometry(painter, dpi);
    painter.save();
    for (const PageCommand &command : page.commands) {
        if (const auto *text = std::get_if<TextCommand>(&command)) {
            paintText(painter, geometry, *text);
        } else if (const auto *picture = std::get_if<PictureCommand>(&command)) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(geometry.rect(picture->box), loadedPicture(picture->picture));
        } else if (const auto *line = std::get_if<LineCommand>(&command)) {
            paintLine(painter, geometry, *line);
        } else if (const auto *barCode = std::get_if<BarCodeCommand>(&command)) {
            paintBarCode(painter, geometry, *barCode);
        }
    }
    painter.restore();
}

const QImage &PagePainter::loadedPicture(const QString &name)
{
    auto found = m_pictures.find(name);
    if (found == m_pictures.end()) {
        // Converted once: drawing a straight-alpha picture would convert, and keep, a copy at
        // every use.
        found = m_pictures.insert(name, QImage(name).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return *found;
}
