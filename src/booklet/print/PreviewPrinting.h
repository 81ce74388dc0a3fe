#pragma once

class PreviewWindow;
class QPrinter;
struct PrintChoice;

// Printing from the preview: the print dialog, then the job with its progress dialog over the
// preview, which stays open throughout. Every new dialog starts from the stored settings.
namespace previewprinting {


// Asks what to print and prints it. Returns the CUPS job id, 0 when nothing was sent.
int print(PreviewWindow &preview);

// Prints `choice` on `printer` with the progress dialog; a failure is shown in the error box
// once the progress dialog has closed. Returns the CUPS job id, 0 when nothing was sent.
int runJob(PreviewWindow &preview, QPrinter &printer, const PrintChoice &choice);

} // namespace previewprinting
