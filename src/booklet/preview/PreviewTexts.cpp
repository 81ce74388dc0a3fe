/*
 * Builds the preview's status texts. Placeholders are filled in one left-to-right scan. Each page
 * status picks its wording from the page number, whether the page is final and whether the page
 * count is known.
 */
#include "booklet/preview/PreviewTexts.h"

#include <array>

namespace previewtexts {

QString fillPlaceholders(const QString &text, const QStringList &values)
{
    static const std::array<QString, 4> placeholders{QStringLiteral("<pagecount>"), QStringLiteral("<page>"),
                                                     QStringLiteral("<documentname>"),
                                                     QStringLiteral("<printername>")};
    QString result;
    qsizetype next = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const QString *found = nullptr;
        // Once the values run out, no placeholder is matched, so later ones are copied as plain
        // text; a '<' that begins none of them is copied too.
        if (next < values.size() && text[at] == u'<') {
            for (const QString &placeholder : placeholders) {
                if (QStringView(text).sliced(at).startsWith(placeholder)) {
                    found = &placeholder;
                    break;
                }
            }
        }
        if (found) {
            result += values[next++];
            // The whole placeholder is skipped and the value is appended without being scanned, so
            // for "p <page>" with {"7"} the result is "p 7", and a value that itself contains
            // "<page>" stays as it is.
            at += found->size();
        } else {
            result += text[at++];
        }
    }
    return result;
}

QString accessingData()
{
    return QStringLiteral("Acessando os dados...");
}

QString pageArrived(int page, bool final, std::optional<int> knownPageCount, bool anyFinalPageArrived)
{
    const QString number = QString::number(page);
    const QString document = QString::fromUtf16(kDocumentName);
    // The wording with the page count is used only when the count is known and the page is before
    // the last: page 3 of 10 gets it, but page 10 of 10 falls through to the shorter final text.
    if (final && knownPageCount && page < *knownPageCount)
        return fillPlaceholders(QStringLiteral("Desenhando a página <page> de <pagecount> para o o relatório <documentname>"),
                                {number, QString::number(*knownPageCount), document});
    if (final)
        return fillPlaceholders(QStringLiteral("Desenhando página <page> do <documentname>"), {number, document});
    if (!anyFinalPageArrived)
        return fillPlaceholders(QStringLiteral("Calculando a página <page> para o relatório <documentname>"),
                                {number, document});
    return {};
}

QString pageShown(int page, std::optional<int> knownPageCount)
{
    if (knownPageCount)
        return QStringLiteral("Página %1 de %2").arg(page).arg(*knownPageCount);
    return QStringLiteral("Página %1").arg(page);
}

} // namespace previewtexts
