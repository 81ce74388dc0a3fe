#pragma once

#include <QString>

// Hands a finished print file to a CUPS queue as one job. The booklet is painted into a file of
// its own first and submitted only once complete, so that a job cancelled half-way sends
// nothing at all: Qt's own CUPS engine would submit whatever was painted when it is ended.
namespace cupsspooler {

struct Job
{
    QString printer;
    QString title;
    QString mediaName; // a CUPS media name such as "A4"
    bool landscape = false;
    int copies = 1;
    bool collate = true;
};

// Submits `file` and returns the CUPS job id. Raises PrintError with the printing system's own
// error text when the queue does not take it.
int submit(const QString &file, const Job &job);

} // namespace cupsspooler
