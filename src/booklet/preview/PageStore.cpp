/*
 * Keeps each appended page's binary form in one temporary file, one after another, with an
 * in-memory index of where each page starts and how long it is. Reading seeks to a page's entry
 * and decodes it, and clearing empties the index and truncates the file.
 */
#include "booklet/preview/PageStore.h"

#include "booklet/preview/UnnamedTemporaryFile.h"
#include "booklet/report/ReportError.h"

#include <QDir>

PageStore::PageStore()
{
    QString error;
    if (!openUnnamedTemporaryFile(m_file, QStringLiteral("quelpo-pages"), error))
        throw ReportError(QStringLiteral("Não foi possível criar o arquivo temporário das páginas em %1: %2")
                              .arg(QDir::tempPath(), error));
}

void PageStore::append(const Page &page)
{
    const QByteArray data = page.toBinary();
    // Seeks to the end on every append because page() moves the shared file position with its own
    // seeks.
    if (!m_file.seek(m_end) || m_file.write(data) != data.size())
        throw ReportError(QStringLiteral("Não foi possível gravar a página %1 no arquivo temporário: %2")
                              .arg(count() + 1)
                              .arg(m_file.errorString()));
    // The index grows only after a whole write, so a failed append leaves count() as it was and
    // the next append writes over the same place.
    m_index.append({m_end, data.size()});
    m_end += data.size();
}

Page PageStore::page(int number) const
{
    if (number < 1 || number > count())
        throw ReportError(QStringLiteral("A página %1 não existe.").arg(number));
    const Entry &entry = m_index[number - 1];
    QByteArray data;
    if (m_file.seek(entry.offset))
        data = m_file.read(entry.size);
    // A short read and a decode that yields nothing are both reported as a damaged page.
    std::optional<Page> page = data.size() == entry.size ? Page::fromBinary(data) : std::nullopt;
    if (!page)
        throw ReportError(QStringLiteral("A página %1 do arquivo temporário está danificada.").arg(number));
    return std::move(*page);
}

void PageStore::clear()
{
    m_index.clear();
    m_end = 0;
    // Truncating to zero gives the disk space back while the same open file is kept for later
    // appends.
    m_file.resize(0);
}
