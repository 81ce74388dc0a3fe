#pragma once

#include <QDir>
#include <QStringList>

// What a page store may leave behind: open descriptors of this process, and files in the
// temporary folder.
inline int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

inline QStringList pageFilesInTemp()
{
    return QDir::temp().entryList({QStringLiteral("quelpo-pages-*")}, QDir::Files | QDir::Hidden | QDir::System);
}
