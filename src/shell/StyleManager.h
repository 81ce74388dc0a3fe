#pragma once

#include <QString>
#include <optional>

// Finds a visual style by name and makes it the look of the whole program. A name is looked up
// without regard to letter case, first among the styles Qt has loaded, then among the style
// sheets stored as resources under a prefix. A stored style sheet names itself on its first
// line: "/* style-name: Iceberg Classico */".
class StyleManager
{
public:
    static constexpr auto kDefaultPrefix = ":/styles";

    explicit StyleManager(QString resourcePrefix = QString::fromLatin1(kDefaultPrefix));

    // Makes the named style active; false, changing nothing, when no style has that name.
    bool trySetStyle(const QString &name) const;

    // Makes the named style active; when none has that name, says so in a dialog (caption
    // "Error", critical icon, button "&Close") and leaves the look as it is.
    void setStyle(const QString &name) const;

    // The text of the style sheet stored under that name, when there is one.
    std::optional<QString> findStoredSheet(const QString &name) const;

private:
    QString m_prefix;
};
