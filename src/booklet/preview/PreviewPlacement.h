#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

// Where the preview window was left: section "PreviewForm" of RBuilder/RBuilder.ini in the user's
// local data folder, keys "ShowCmd" (1 normal, 3 maximised), "Left", "Top", "Width" and "Height",
// the window's outer frame in 96-dpi units, which are Qt's logical pixels.
struct PreviewPlacement
{
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMaximised = 3;

    std::optional<int> showCmd;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;

    static QString filePath();
    // What the file holds; a key missing or unreadable stays empty.
    static PreviewPlacement read(const QString &file = filePath());
    // Writes every key, creating the folder when missing.
    void write(const QString &file = filePath()) const;

    // The window's frame with the stored values in place of its own.
    QRect appliedTo(const QRect &frame) const;
    bool maximised() const { return showCmd == kShowMaximised; }
};

// `frame` as it is when it meets one of `screens`; otherwise moved (and, when larger, shrunk) onto
// the nearest of them, so that a window placed on a monitor that is gone can be reached.
QRect pulledOntoScreens(const QRect &frame, const QList<QRect> &screens);
