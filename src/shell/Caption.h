#pragma once

#include <QRect>

class QLabel;

// Places a caption at its designed place, sized to its text: the designed widths are those of
// the text in Tahoma, and a stand-in font a few pixels wider must not cut the caption off.
void placeCaption(QLabel &label, const QRect &designed);
