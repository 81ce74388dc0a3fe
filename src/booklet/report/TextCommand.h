#pragma once

#include <QColor>
#include <QRect>
#include <QString>

// One line of text on a page. The top of the text line is the box's top; left-aligned text
// starts at the box's left edge, right-aligned text ends at its right edge. A clipped text
// shows only what lies inside its box.
struct TextCommand
{
    enum class Alignment { Left, Right };

    QString text;
    QString fontFamily;
    int pointSize = 0;
    bool bold = false;
    QColor colour;
    QRect box; // thousandths of a millimetre from the paper's top-left corner
    Alignment alignment = Alignment::Left;
    bool clipped = true;

    friend bool operator==(const TextCommand &, const TextCommand &) = default;
};
