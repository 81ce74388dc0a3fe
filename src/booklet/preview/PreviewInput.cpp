/*
 * Turns the text of the zoom and page boxes into a zoom percent or a page number through
 * regional::parseInteger, or into nothing.
 */
#include "booklet/preview/PreviewInput.h"

#include "regional/IntegerText.h"

#include <QString>
#include <algorithm>

namespace previewinput {

std::optional<int> zoomFromBox(QStringView text)
{
    QString withoutPercent = text.toString();
    const qsizetype percent = withoutPercent.indexOf(u'%');
    // Only the first "%" is removed, wherever it stands: "150%" reads 150 and "1%5" reads 15.
    if (percent >= 0)
        withoutPercent.remove(percent, 1);
    const std::optional<qint32> zoom = regional::parseInteger(withoutPercent);
    if (!zoom || *zoom <= 0)
        return std::nullopt;
    return std::clamp(int(*zoom), kMinimumZoom, kMaximumZoom);
}

std::optional<int> pageFromBox(QStringView text)
{
    const std::optional<qint32> page = regional::parseInteger(text);
    if (!page || *page == 0)
        return std::nullopt;
    // "-3" goes to page 1, while "0" gives nothing.
    return std::max(1, int(*page));
}

} // namespace previewinput
