#pragma once

#include <QStringView>
#include <optional>

// How the preview reads what is typed into its zoom box and page box and confirmed with Enter.
namespace previewinput {

inline constexpr int kMinimumZoom = 25;
inline constexpr int kMaximumZoom = 250;

// The zoom to set, in percent: the first "%" is dropped and the rest read as a whole number;
// above 0 it is held within 25 to 250. Nothing for 0, a negative number or a text that is no
// number: the zoom stays as it is.
std::optional<int> zoomFromBox(QStringView text);

// The page to go to: a number above 0 is that page, a negative number page 1. Nothing for 0 or
// a text that is no number: the page stays.
std::optional<int> pageFromBox(QStringView text);

} // namespace previewinput
