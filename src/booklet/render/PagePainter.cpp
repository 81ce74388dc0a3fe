#include "booklet/render/PagePainter.h"

#include "booklet/barcode/RoundHalfEven.h"
#include "booklet/report/Page.h"

#include <QFont>
#include <QFontMetricsF>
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

int textFlags(const TextCommand &text)
{
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    flags |= text.alignment == TextCommand::Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
    // Without TextDontClip drawText clips to the box, and only when the text overflows it.
    if (!text.clipped)
        flags |= Qt::TextDontClip;
    return flags;
}

void paintText(QPainter &painter, const DeviceGeometry &geometry, const TextCommand &text)
{
    if (text.text.isEmpty())
        return;
    painter.setFont(geometry.font(text.fontFamily, text.pointSize, text.bold));
    painter.setPen(text.colour);
    painter.drawText(geometry.rect(text.box), textFlags(text), text.text);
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
    // it. What that rounding adds or loses, the gaps between characters take up (each of them
    // stays between one and three narrow elements wide), so the symbol keeps its width and stays
    // in its box. Smaller than that (a page seen whole), the symbol is only scaled down.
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
    const double narrowOnDevice = onDevice(narrowest);
    const double left = std::round(geometry.pixels(barCode.box.left()));
    const double top = std::round(geometry.pixels(barCode.box.top()));
    const double barHeight = barCode.barHeight * scale;
    const double start = std::round(left * pixelRatio);
    double at = start;
    int laidOut = 0; // printer pixels of the symbol drawn so far
    for (qsizetype i = 0; i < barCode.bars.size(); ++i) {
        const code39::Bar &bar = barCode.bars[i];
        // Every Code 39 character has five bars: the space before a character's first bar is
        // the gap between characters.
        const bool betweenCharacters = i > 0 && i % code39::kBarsPerCharacter == 0;
        if (betweenCharacters && wholePixels)
            at += std::clamp(std::round(start + bar.x * devicePixels) - at, narrowOnDevice, 3 * narrowOnDevice);
        else if (bar.x > laidOut)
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

void PagePainter::paintHighlight(QPainter &painter, const Page &page, double dpi, const TextSpan &span,
                                 const QColor &background, const QColor &foreground)
{
    const auto *text = span.command >= 0 && span.command < page.commands.size()
                           ? std::get_if<TextCommand>(&page.commands[span.command])
                           : nullptr;
    if (!text || text->text.isEmpty() || span.length <= 0)
        return;
    // The text is printed on one line, each line break as one blank: the span's place in it.
    const QStringList lines = text->text.split(u'\n');
    if (span.line < 0 || span.line >= lines.size())
        return;
    int start = span.offset;
    for (int line = 0; line < span.line; ++line)
        start += int(lines[line].size()) + 1;
    const QString printed = QString(text->text).replace(u'\n', u' ');
    const int end = std::min(int(printed.size()), start + span.length);
    if (start < 0 || start >= end)
        return;

    const DeviceGeometry geometry(painter, dpi);
    const QRectF box = geometry.rect(text->box);
    const int flags = textFlags(*text);
    painter.save();
    painter.setFont(geometry.font(text->fontFamily, text->pointSize, text->bold));
    // Where the printed text lies, as drawText itself places it: right-aligned text ends at
    // the box's right edge.
    const QRectF whole = painter.boundingRect(box, flags, text->text);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double left = whole.left() + metrics.horizontalAdvance(printed.left(start));
    const double right = whole.left() + metrics.horizontalAdvance(printed.left(end));
    QRectF marked(QPointF(left, whole.top()), QPointF(right, whole.bottom()));
    if (text->clipped)
        marked &= box;
    if (!marked.isEmpty()) {
        // The same text drawn again the same way, seen only through the marked part, so that
        // the highlighted glyphs fall exactly on the printed ones.
        painter.setClipRect(marked, Qt::IntersectClip);
        painter.fillRect(marked, background);
        painter.setPen(foreground);
        painter.drawText(box, flags, text->text);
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
