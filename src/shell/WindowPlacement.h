#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the given outer size (frame included) goes when it is first shown: centred
// on the desktop that spans every monitor, with whole-number halves, and never left of or above
// the desktop's own top-left corner.
QPoint centredWindowPosition(const QRect &desktop, const QSize &outerSize);
