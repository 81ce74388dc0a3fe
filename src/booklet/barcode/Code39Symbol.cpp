#include "booklet/barcode/Code39Symbol.h"

#include "booklet/barcode/RoundHalfEven.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

QString Code39Symbol::textFontFamily()
{
    return QStringLiteral("Courier New");
}

Code39Symbol Code39Symbol::compute(const QString &value, int printerDpi, int screenDpi)
{
    Code39Symbol symbol;
    symbol.text = value;
    symbol.resolution = printerDpi;

    // A value of spaces alone passes the character test but encodes nothing: no start or stop
    // character, no bars, a symbol of width 0.
    const bool blank = std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c == u' '; });
    if (!blank) {
        const QString framed = code39::symbolText(value);
        const code39::ElementWidths widths = code39::elementWidths(printerDpi);
        symbol.bars = code39::bars(framed, widths);
        symbol.width = int(framed.size()) * code39::characterWidth(widths);
    }
    symbol.barHeight = std::max(5, roundHalfEven(symbol.width * 0.25));

    // Text metrics at the printer's resolution, where the bars are counted.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = roundHalfEven(printerDpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);

    // The size starts from the bar height as the screen would show it and shrinks until the
    // value, in "0"s, is no wider than the bars. A font needs at least one point, which the
    // loop reaches anyway for a value with no bars.
    int size = std::max(1, roundHalfEven(roundHalfEven(double(symbol.barHeight) * screenDpi / printerDpi) * 0.25));
    QFont font(textFontFamily());
    const auto zeroWidth = [&](int pointSize) {
        font.setPointSize(pointSize);
        return QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('0'));
    };
    while (size > 1 && symbol.width < value.size() * zeroWidth(size))
        --size;
    font.setPointSize(size);
    symbol.textPointSize = size;
    symbol.textHeight = QFontMetrics(font, &device).height();
    return symbol;
}
