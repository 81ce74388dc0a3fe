/*
 * Turns a value into Code 39 bars in three steps: isValid and symbolText check the value and frame
 * it with "*", pattern looks each character up in kPatterns (lower-case ASCII letters folded to
 * capitals), and elementWidths, characterWidth and bars turn those elements into pixel positions
 * at one resolution. bars expects text that symbolText has already framed, and it must get the
 * same widths that characterWidth sums, or the symbol's width and its bars disagree.
 */
#include "booklet/barcode/Code39.h"

#include "booklet/barcode/RoundHalfEven.h"

#include <array>
#include <utility>

namespace {

// Code 39 character set with each character's elements, from the symbology table of
// ISO/IEC 16388 (the Code 39 bar code symbology standard): nine elements per character, bar
// first, three of them wide. "*" is the start/stop character.
constexpr std::array<std::pair<char, std::string_view>, 44> kPatterns{{
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"},
    {'4', "nnnwwnnnw"}, {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"},
    {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"}, {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"},
    {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"}, {'F', "nnwnwwnnn"},
    {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"},
    {'O', "wnnnwnnwn"}, {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"},
    {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"}, {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"},
    {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"}, {'Z', "nwwnwnnnn"},
    {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
}};

constexpr QChar kStartStop = u'*';

char16_t upperAscii(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII a to z are folded; any other character passes through unchanged and so finds no
    // pattern.
    return (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
}

bool inSet(QChar c)
{
    // "*" is refused here because only the ends may hold it; a character with no pattern gives an
    // empty view.
    return c != kStartStop && !code39::pattern(c).empty();
}

} // namespace

namespace code39 {

bool isValid(const QString &value)
{
    if (value.isEmpty())
        return false;
    // The ends accept "*" as well, so a framed or half-framed value passes: "*12*" and "12*" are
    // valid, "1*2" is not.
    const auto atEnd = [](QChar c) { return c == kStartStop || inSet(c); };
    if (!atEnd(value.front()) || !atEnd(value.back()))
        return false;
    // Starts after the first character and stops before the last; for a value of one or two
    // characters it checks nothing more.
    for (qsizetype i = 1; i + 1 < value.size(); ++i)
        if (!inSet(value.at(i)))
            return false;
    return true;
}

QString symbolText(const QString &value)
{
    QString text = value;
    // "12" becomes "*12*", and "*12" becomes "*12*" without a second leading star.
    if (!text.startsWith(kStartStop))
        text.prepend(kStartStop);
    // A lone "*" is both the start and the stop character.
    if (!value.endsWith(kStartStop))
        text.append(kStartStop);
    return text;
}

std::string_view pattern(QChar c)
{
    // A linear search of the 44 entries, compared against the upper-cased code unit.
    const char16_t u = upperAscii(c);
    for (const auto &[character, elements] : kPatterns)
        if (char16_t(character) == u)
            return elements;
    return {};
}

ElementWidths elementWidths(int dpi)
{
    // Wide and gap are rounded from the unrounded product, not from narrow: at 300 dpi this gives
    // 3, 9 and 6, but at 150 dpi it gives 2, 4 (4.5 rounds to even) and 3.
    return {roundHalfEven(0.01 * dpi), roundHalfEven(0.01 * dpi * 3.0), roundHalfEven(0.01 * 2 * dpi)};
}

int characterWidth(const ElementWidths &widths)
{
    // At 300 dpi: 6 × 3 + 3 × 9 + 6 = 51 pixels.
    return 6 * widths.narrow + 3 * widths.wide + widths.gap;
}

QList<Bar> bars(const QString &text, const ElementWidths &widths)
{
    QList<Bar> result;
    int x = 0;
    for (QChar c : text) {
        const std::string_view elements = pattern(c);
        // Even indices are bars, odd ones spaces; a space only moves x on.
        for (size_t i = 0; i < elements.size(); ++i) {
            const int width = elements[i] == 'w' ? widths.wide : widths.narrow;
            if (i % 2 == 0)
                result.append({x, width});
            x += width;
        }
        // Every character is followed by a gap, the last one included, and a character without a
        // pattern adds only its gap.
        x += widths.gap;
    }
    return result;
}

} // namespace code39
