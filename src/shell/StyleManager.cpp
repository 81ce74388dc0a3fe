/*
 * Applies a visual style to the whole application by name. trySetStyle first compares the name,
 * ignoring case, with QStyleFactory's keys and installs the matching built-in style with an empty
 * style sheet. Failing that, findStoredSheet reads each .qss file under the prefix, and the first
 * whose header names the style is installed over Fusion. Both paths wrap the base style in
 * HintStyle. setStyle calls trySetStyle and shows a modal error box when it returns false.
 */
#include "shell/StyleManager.h"

#include "shell/HintStyle.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>

namespace {

// The name a stored sheet gives itself on its first line, or an empty text.
QString storedSheetName(const QString &sheet)
{
    static const QRegularExpression header(
        QStringLiteral(R"(\A\s*/\*\s*style-name:\s*(.*?)\s*\*/)"));
    const QRegularExpressionMatch match = header.match(sheet);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

StyleManager::StyleManager(QString resourcePrefix)
    : m_prefix(std::move(resourcePrefix))
{
}

std::optional<QString> StyleManager::findStoredSheet(const QString &name) const
{
    // Only style sheets: the pictures they use are stored beside them.
    QDirIterator entries(m_prefix, {QStringLiteral("*.qss")}, QDir::Files);
    while (entries.hasNext()) {
        QFile file(entries.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString sheet = QString::fromUtf8(file.readAll());
        const QString sheetName = storedSheetName(sheet);
        // A sheet without a header, or with an empty name, never matches; when two sheets claim
        // one name, the first the iterator returns wins.
        if (!sheetName.isEmpty() && sheetName.compare(name, Qt::CaseInsensitive) == 0)
            return sheet;
    }
    return std::nullopt;
}

bool StyleManager::trySetStyle(const QString &name) const
{
    const QStringList loaded = QStyleFactory::keys();
    // Built-in styles are searched first, so one of them hides a stored sheet of the same name.
    for (const QString &key : loaded) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            QApplication::setStyle(new HintStyle(QStyleFactory::create(key)));
            // Clears a sheet left by an earlier stored style, which would otherwise be drawn over
            // the built-in one.
            qApp->setStyleSheet(QString());
            return true;
        }
    }
    const std::optional<QString> sheet = findStoredSheet(name);
    if (!sheet)
        return false;
    // Stored sheets are drawn over Fusion, which looks the same on every desktop.
    QApplication::setStyle(new HintStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    qApp->setStyleSheet(*sheet);
    return true;
}

void StyleManager::setStyle(const QString &name) const
{
    if (trySetStyle(name))
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    QStringLiteral("Style '%1' not found").arg(name));
    QPushButton *close = box.addButton(QStringLiteral("&Close"), QMessageBox::AcceptRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
}
