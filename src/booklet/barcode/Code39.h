#pragma once

#include <QList>
#include <QString>
#include <string_view>

// The rules of a Code 39 symbol as the booklet prints it: which values it accepts, the characters
// it encodes and the bars those characters become. Plain rules, no drawing.
namespace code39 {

// Widths of the symbol's elements in device pixels.
struct ElementWidths
{
    int narrow = 0;
    int wide = 0;
    int gap = 0; // the space after every character, the stop character included
};

// One bar: `x` pixels from the symbol's left edge, `width` pixels wide.
struct Bar
{
    int x = 0;
    int width = 0;
    friend bool operator==(const Bar &, const Bar &) = default;
};

// Not empty; first and last character from the Code 39 set or "*"; every character between
// them from the set ("*" is the start/stop character and may not appear inside).
bool isValid(const QString &value);

// The value framed by the start/stop character "*", without doubling one that is already there.
QString symbolText(const QString &value);

// The nine elements of a character, bar first then space and bar in turn, as 'n' (narrow) and
// 'w' (wide). Lower-case letters give their capital's pattern. Empty for a character outside
// the set.
std::string_view pattern(QChar c);
// Of a character's nine elements, five are bars.
inline constexpr int kBarsPerCharacter = 5;

// Narrow 0.01 inch, wide three narrow, gap two narrow, each rounded to whole pixels at `dpi`.
ElementWidths elementWidths(int dpi);

// Pixels one character takes: six narrow and three wide elements and the gap.
int characterWidth(const ElementWidths &widths);

// The bars of `text` (already framed by "*"), left to right.
QList<Bar> bars(const QString &text, const ElementWidths &widths);

} // namespace code39
