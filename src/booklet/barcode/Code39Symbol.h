#pragma once

#include "booklet/barcode/Code39.h"

#include <QList>
#include <QString>

// A Code 39 symbol laid out in device pixels at the printer's resolution: its bars, and the
// value printed under them in "Courier New" at a size that fits the symbol's width.
struct Code39Symbol
{
    QString text;               // printed under the bars exactly as read
    QList<code39::Bar> bars;
    int resolution = 0;         // R, dots per inch the pixels below are counted in
    int width = 0;              // W
    int barHeight = 0;          // H
    int textPointSize = 0;      // P
    int textHeight = 0;         // T, the cell height of "0" at P points
    int totalHeight() const { return barHeight + textHeight + textHeight / 4; }

    static QString textFontFamily();

    // Lays out a valid `value` for a printer of `printerDpi`; `screenDpi` is the screen's
    // logical resolution, from which the text size is derived.
    static Code39Symbol compute(const QString &value, int printerDpi, int screenDpi);
};
