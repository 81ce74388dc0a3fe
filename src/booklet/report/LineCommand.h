#pragma once

#include <QColor>
#include <QRect>

// A horizontal line along the top edge of its box, across the box's width. The box's height
// plays no part.
struct LineCommand
{
    QRect box; // thousandths of a millimetre from the paper's top-left corner
    double weight = 0; // points
    bool dotted = false;
    QColor colour;

    friend bool operator==(const LineCommand &, const LineCommand &) = default;
};
