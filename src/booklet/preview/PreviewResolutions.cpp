/*
 * Finds the resolutions a booklet is laid out for: the default printer's high-resolution dpi (600
 * without a printer) and the screen's logical dpi times its pixel ratio (96 without a screen).
 */
#include "booklet/preview/PreviewResolutions.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <cmath>

namespace previewresolutions {

int printerResolution()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return 600;
    return QPrinter(printer, QPrinter::HighResolution).resolution();
}

int screenResolution(double logicalDpi, double devicePixelRatio)
{
    // Rounded to the nearest whole dpi: 96 logical dpi at a ratio of 1.25 gives 120.
    return int(std::lround(logicalDpi * devicePixelRatio));
}

int screenResolution(const QScreen *screen)
{
    if (!screen)
        return 96;
    return screenResolution(screen->logicalDotsPerInch(), screen->devicePixelRatio());
}

} // namespace previewresolutions
