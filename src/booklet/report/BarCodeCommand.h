#pragma once

#include "booklet/barcode/Code39.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

// A bar code as laid out for the printer: bars and text in pixels at `resolution`, drawn inside
// `box` and scaled to it on any other output. The bars hang from the box's top edge; the text
// cell's top lies directly under them.
struct BarCodeCommand
{
    QRect box; // thousandths of a millimetre from the paper's top-left corner
    int resolution = 0;
    QList<code39::Bar> bars;
    int barHeight = 0;
    QString text;
    QString fontFamily;
    int pointSize = 0;
    QColor colour;

    friend bool operator==(const BarCodeCommand &, const BarCodeCommand &) = default;
};
