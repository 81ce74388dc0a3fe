/*
 * Pure functions behind the side pane: the outline's shape from how far production has gone, a
 * thumbnail's scale and left edge from the strip's pixels, and the texts of the search status
 * line.
 */
#include "booklet/sidepane/PaneRules.h"

#include <algorithm>

namespace panerules {

OutlineShape outlineShape(int displayedPage, int producedPages, bool complete)
{
    if (complete)
        return {producedPages, false};
    // While pages remain, the node count is the displayed page held within 0..producedPages:
    // displayed page 7 with 5 produced gives 5 nodes plus the trailing entries.
    return {std::clamp(displayedPage, 0, producedPages), true};
}

double thumbnailScale(int stripWidth, double pageWidth)
{
    if (pageWidth <= 0)
        return 0;
    // A strip narrower than both dead spaces gives 0. Example: a 260-pixel strip and an 800-pixel
    // page give (260 - 60) / 800 = 0.25.
    return std::max(0, stripWidth - 2 * kDeadSpace) / pageWidth;
}

int thumbnailLeft(int viewWidth, int thumbnailWidth, bool scrollBarShown)
{
    // Example: a 200-pixel thumbnail in a 300-pixel view fits (260 <= 300) and starts at 50; a
    // 250-pixel one does not (310 > 300) and starts at 30, or 22 while the scroll bar shows.
    if (thumbnailWidth + 2 * kDeadSpace <= viewWidth)
        return (viewWidth - thumbnailWidth) / 2;
    return scrollBarShown ? kDeadSpace - kScrollBarShift : kDeadSpace;
}

QString searchStatusText(const SearchStatus &status)
{
    QString text = status.showAll ? QStringLiteral("Encontrado %1").arg(status.total)
                                  : QStringLiteral("Encontrado %1 de %2").arg(status.current).arg(status.total);
    // Appended with no blank before it, e.g. "Encontrado 2 de 5...mais...".
    if (status.morePages)
        text += QStringLiteral("...mais...");
    const QString gap(10, u' ');
    if (status.showAll)
        text += gap + QStringLiteral("Exibir tudo");
    if (status.caseSensitive)
        text += gap + QStringLiteral("Distinguir maiúsc./minúsc.");
    if (status.wholeWords)
        text += gap + QStringLiteral("Palavras inteiras");
    return text;
}

QString searchCancelledText()
{
    return QStringLiteral("Busca de texto cancelada");
}

} // namespace panerules
