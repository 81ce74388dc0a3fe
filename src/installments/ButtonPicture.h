#pragma once

#include <QImage>
#include <QString>

namespace installments {

// A button picture as drawn: the picture at `path`, with every pixel of the colour of its
// bottom-left pixel made transparent. The pictures are stored without an alpha channel, on a
// ground of one colour kept for this; a null image when there is no picture at `path`.
QImage buttonPicture(const QString &path);

} // namespace installments
