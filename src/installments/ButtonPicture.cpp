/*
 * Loads a picture and clears its ground colour to transparency.
 */
#include "installments/ButtonPicture.h"

namespace installments {

QImage buttonPicture(const QString &path)
{
    const QImage stored(path);
    if (stored.isNull())
        return stored;
    // Converting gives every picture an alpha channel and four bytes per pixel, so each scanline
    // reads as QRgb values.
    QImage picture = stored.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] == ground)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return picture;
}

} // namespace installments
