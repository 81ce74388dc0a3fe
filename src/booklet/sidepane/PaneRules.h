#pragma once

#include <QString>

// The side pane's rules: what the outline shows, where thumbnails go, and the search status.
namespace panerules {

// Margin left and right of the thumbnails, and the gap below each, in pixels.
inline constexpr int kDeadSpace = 30;
// How much further left a thumbnail that does not fit starts while the strip's scroll bar shows.
inline constexpr int kScrollBarShift = 8;

// The outline as it stood when the displayed page was produced: that many page nodes, and the
// trailing empty entry and "...mais..." while pages remain. Once the last page exists it is
// rebuilt with every page and nothing after them.
struct OutlineShape
{
    int pageNodes = 0;
    bool more = false;

    friend bool operator==(const OutlineShape &, const OutlineShape &) = default;
};
OutlineShape outlineShape(int displayedPage, int producedPages, bool complete);

// A thumbnail's scale: the strip's width when first laid out, less twice the dead space, over
// the page's width (both in the same pixels).
double thumbnailScale(int stripWidth, double pageWidth);

// A thumbnail's left edge in a strip `viewWidth` pixels wide: centred when it fits with the dead
// space on both sides, else at the dead space, less the shift while the scroll bar shows.
int thumbnailLeft(int viewWidth, int thumbnailWidth, bool scrollBarShown);

// The search status: "Encontrado <current> de <total>", or "Encontrado <total>" when every
// occurrence is shown, "...mais..." directly after while pages remain unsearched, then each
// option in effect after ten blanks.
struct SearchStatus
{
    int current = 0; // from 1; 0 when nothing was found
    int total = 0;
    bool morePages = false;
    bool showAll = false;
    bool caseSensitive = false;
    bool wholeWords = false;
};
QString searchStatusText(const SearchStatus &status);

// After the done button cancelled a running search.
QString searchCancelledText();

} // namespace panerules
