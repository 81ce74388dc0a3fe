/*
 * Makes a temporary file under a name, duplicates its descriptor, removes the name and gives the
 * duplicate to `file`, which closes it itself.
 */
#include "booklet/preview/UnnamedTemporaryFile.h"

#include <QDir>
#include <QTemporaryFile>
#include <unistd.h>

bool openUnnamedTemporaryFile(QFile &file, const QString &prefix, QString &error)
{
    QTemporaryFile named(QDir::tempPath() + u'/' + prefix + QStringLiteral("-XXXXXX"));
    if (!named.open()) {
        error = named.errorString();
        return false;
    }
    // A second descriptor keeps the file alive after its name is gone.
    const int handle = ::dup(named.handle());
    // The name is removed before the open below, so it is gone even when that open fails.
    named.remove();
    if (handle < 0 || !file.open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        if (handle >= 0)
            ::close(handle);
        error = file.errorString();
        return false;
    }
    return true;
}
