#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The texts of the preview's page status and the printing progress, with their placeholders.
namespace previewtexts {

inline constexpr char16_t kDocumentName[] = u"Report";

// Replaces each occurrence of a known placeholder ("<page>", "<pagecount>", "<documentname>",
// "<printername>") with the next of `values`, in the order the placeholders occur in `text`.
// A value is never searched for placeholders itself; placeholders beyond the values stay.
QString fillPlaceholders(const QString &text, const QStringList &values);

// "Acessando os dados...": before the first page.
QString accessingData();

// The status for a page that has just been produced. `final` pages are laid out for good;
// `knownPageCount` is the booklet's page count once it is known.
QString pageArrived(int page, bool final, std::optional<int> knownPageCount, bool anyFinalPageArrived);

// The status for the displayed page: "Página N de M" once the count is known, "Página N" before.
QString pageShown(int page, std::optional<int> knownPageCount);

} // namespace previewtexts
