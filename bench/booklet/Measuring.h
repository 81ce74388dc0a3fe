#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <sys/resource.h>

// What the booklet benchmarks share: the peak resident memory, and a figure measured in a fresh
// run of the same benchmark, so that each peak belongs to that measurement alone.
namespace measuring {

inline long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs this benchmark again as `--one <what> <pages>` and returns the figures it prints, separated
// by blanks; nothing when that run fails.
inline QStringList figuresOfOwnRun(const QString &what, int pages)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), what, QString::number(pages)});
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(child.readAllStandardOutput()).simplified().split(u' ', Qt::SkipEmptyParts);
}

} // namespace measuring
