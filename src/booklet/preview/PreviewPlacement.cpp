/*
 * Saves and restores the preview window's placement as five optional whole numbers in the
 * PreviewForm group of an INI file. Keys that are missing or unreadable stay empty, and empty
 * values change nothing. A frame that meets no screen is shrunk if needed and moved inside the
 * screen nearest to it.
 */
#include "booklet/preview/PreviewPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <limits>

namespace {

const QString kSection = QStringLiteral("PreviewForm");

std::optional<int> readKey(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    bool ok = false;
    const int number = value.toInt(&ok);
    // A key must exist and convert to a whole number: "abc" gives nothing.
    return value.isValid() && ok ? std::optional<int>(number) : std::nullopt;
}

qint64 distanceSquared(const QRect &a, const QRect &b)
{
    // The gap between the rectangles on each axis, zero where they overlap, using the inclusive
    // right and bottom edges. With a.right() 99 and b.left() 150 the gap is 51.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QString PreviewPlacement::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/RBuilder/RBuilder.ini");
}

PreviewPlacement PreviewPlacement::read(const QString &file)
{
    PreviewPlacement placement;
    // A missing file gives a placement with every value empty.
    if (!QFileInfo::exists(file))
        return placement;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kSection);
    placement.showCmd = readKey(settings, QStringLiteral("ShowCmd"));
    placement.left = readKey(settings, QStringLiteral("Left"));
    placement.top = readKey(settings, QStringLiteral("Top"));
    placement.width = readKey(settings, QStringLiteral("Width"));
    placement.height = readKey(settings, QStringLiteral("Height"));
    return placement;
}

void PreviewPlacement::write(const QString &file) const
{
    // Makes the folder first, since QSettings does not create it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kSection);
    const auto put = [&settings](const char *key, const std::optional<int> &value) {
        // Empty values leave what the file already holds for that key.
        if (value)
            settings.setValue(QLatin1String(key), *value);
    };
    put("ShowCmd", showCmd);
    put("Left", left);
    put("Top", top);
    put("Width", width);
    put("Height", height);
    settings.endGroup();
    // Writes to disk now rather than when the settings object goes away.
    settings.sync();
}

QRect PreviewPlacement::appliedTo(const QRect &frame) const
{
    QRect placed = frame;
    if (left)
        placed.moveLeft(*left);
    if (top)
        placed.moveTop(*top);
    // Position values are used as they are, but only positive sizes replace the frame's.
    if (width && *width > 0)
        placed.setWidth(*width);
    if (height && *height > 0)
        placed.setHeight(*height);
    return placed;
}

QRect pulledOntoScreens(const QRect &frame, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return frame;
    // A frame that meets any screen at all is left as it is.
    for (const QRect &screen : screens)
        if (screen.intersects(frame))
            return frame;
    const QRect *nearest = &screens.first();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        // The strict comparison keeps the earlier screen when two are equally near.
        if (const qint64 distance = distanceSquared(screen, frame); distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    // The frame is first shrunk to fit the nearest screen, then clamped inside it. With a screen
    // from 0 to 1919 and a frame 800 wide at 2500, the left edge becomes 1120.
    QRect placed(frame.topLeft(), frame.size().boundedTo(nearest->size()));
    placed.moveLeft(std::clamp(placed.left(), nearest->left(), nearest->right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), nearest->top(), nearest->bottom() - placed.height() + 1));
    return placed;
}
