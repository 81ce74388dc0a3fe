#pragma once

#include <QString>

class QFile;

// Opens `file` for reading and writing on a new file in the temporary folder whose name is
// removed at once: nothing of it is left in the folder, whether the file is closed, the process
// ends or it crashes. `prefix` starts the file's short-lived name. Returns false, with the
// reason in `error`, when no such file can be made.
bool openUnnamedTemporaryFile(QFile &file, const QString &prefix, QString &error);
