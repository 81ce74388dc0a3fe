/*
 * Turns a Job into CUPS options and submits the file with cupsPrintFile. The options are freed
 * whatever the outcome, and a job id of 0 becomes a PrintError carrying CUPS's last error text.
 */
#include "booklet/print/CupsSpooler.h"

#include "booklet/print/PrintError.h"

#include <QByteArray>
#include <cups/cups.h>

namespace cupsspooler {

int submit(const QString &file, const Job &job)
{
    cups_option_t *options = nullptr;
    // cupsAddOption returns the new option count and may reallocate the array, so both are carried
    // from each call into the next.
    int count = 0;
    const QByteArray media = job.mediaName.toUtf8();
    const QByteArray copies = QByteArray::number(job.copies);
    count = cupsAddOption("media", media.constData(), count, &options);
    count = cupsAddOption("copies", copies.constData(), count, &options);
    count = cupsAddOption("Collate", job.collate ? "True" : "False", count, &options);
    // Collation is given twice, once as the PPD-style Collate option and once as the IPP
    // multiple-document-handling attribute, so that either kind of queue sees it.
    count = cupsAddOption("multiple-document-handling",
                          job.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies",
                          count, &options);
    if (job.landscape)
        count = cupsAddOption("landscape", "true", count, &options);
    const int id = cupsPrintFile(job.printer.toUtf8().constData(), file.toLocal8Bit().constData(),
                                 job.title.toUtf8().constData(), count, options);
    // The options are freed before the id is checked, so a refused job frees them too.
    cupsFreeOptions(count, options);
    if (id == 0)
        throw PrintError(QStringLiteral("O Windows não pode imprimir devido a um problema com a configuração da "
                                        "impressora atual. %1")
                             .arg(QString::fromUtf8(cupsLastErrorString())));
    return id;
}

} // namespace cupsspooler
