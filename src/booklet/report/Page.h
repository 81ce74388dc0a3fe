#pragma once

#include "booklet/report/PageCommand.h"

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QStringList>
#include <optional>

// One finished page of a report: paper, margins and the drawing commands in drawing order, all
// geometry in thousandths of a millimetre from the paper's top-left corner. Plain data: it is
// painted by the page painter, kept on disk by the preview and searched for text.
struct Page
{
    QSize paperSize;
    QMargins margins;
    QList<PageCommand> commands;

    // Every printed text, line by line, in drawing order.
    QStringList textLines() const;

    // A compact binary form carrying its own format version.
    QByteArray toBinary() const;
    // Nothing when `data` is not a page of a version this program reads, or holds values that no
    // report makes (a damaged page store): a page that is read can always be painted.
    static std::optional<Page> fromBinary(const QByteArray &data);

    friend bool operator==(const Page &, const Page &) = default;
};
