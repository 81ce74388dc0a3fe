#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What a bar-code reader (zbarimg) makes of a picture: the texts of the symbols it decodes, one
// per symbol, none when it finds nothing.
inline QStringList decodedBarCodes(const QImage &image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    if (!image.save(path))
        return {QStringLiteral("<not saved>")};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForStarted())
        qFatal("zbarimg could not be started: is zbar-tools installed?");
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}
