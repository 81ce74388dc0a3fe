#pragma once

class QScreen;

// The two resolutions a booklet is laid out for when it is previewed.
namespace previewresolutions {

// R: the resolution of the printer that will print, the default printer, at which the bar code's
// bars are laid out in whole printer pixels; 600 when there is no printer.
int printerResolution();

// S: the resolution the user set for the screen, its logical resolution times its device pixel
// ratio (120 at 125 %), from which the bar code's text size follows.
int screenResolution(double logicalDpi, double devicePixelRatio);
int screenResolution(const QScreen *screen);

} // namespace previewresolutions
