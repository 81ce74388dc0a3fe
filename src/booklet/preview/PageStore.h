#pragma once

#include "booklet/report/Page.h"

#include <QFile>
#include <QList>

// The pages of one preview, kept on disk in their binary form so that memory does not grow with
// the number of pages. The file is unlinked the moment it is created: it has no name in the
// temporary folder, and it is gone when the store is destroyed or the process ends in any way,
// a crash included.
class PageStore
{
public:
    // Raises ReportError when no temporary file can be made.
    PageStore();
    PageStore(const PageStore &) = delete;
    PageStore &operator=(const PageStore &) = delete;

    int count() const { return int(m_index.size()); }
    // Raises ReportError when the page cannot be written.
    void append(const Page &page);
    // Page `number` (1 to count()). Raises ReportError when it cannot be read back whole.
    Page page(int number) const;
    // Forgets every page and gives the disk space back.
    void clear();

private:
    struct Entry
    {
        qint64 offset;
        qint64 size;
    };

    mutable QFile m_file;
    QList<Entry> m_index;
    qint64 m_end = 0;
};
