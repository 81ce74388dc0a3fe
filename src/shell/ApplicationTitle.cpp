/*
 * Derives the dialog caption from the program path by dropping the folder and everything from the
 * first dot, then lowering all but the first character.
 */
#include "shell/ApplicationTitle.h"

QString applicationTitle(const QString &programFile)
{
    // Without a slash, lastIndexOf gives -1 and mid(0) keeps the whole path.
    QString name = programFile.mid(programFile.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0)
        name.truncate(stop);
    // The first character, a surrogate pair counted as one, keeps its case.
    const qsizetype first = name.size() > 1 && name.at(0).isHighSurrogate() ? 2 : 1;
    if (name.size() > first)
        name = name.left(first) + name.mid(first).toLower();
    return name;
}

QString programTitle(const QString &programFile)
{
    QString title = applicationTitle(programFile);
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}
