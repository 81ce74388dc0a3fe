#include "booklet/barcode/BarCodeElement.h"

#include "booklet/barcode/Code39.h"
#include "booklet/barcode/RoundHalfEven.h"

namespace {

int pixelsToMicrometres(int pixels, int dpi)
{
    return roundHalfEven(double(pixels) / dpi * 25400.0);
}

} // namespace

BarCodeElement::BarCodeElement(QRect designBox) : m_box(designBox) {}

std::optional<Code39Symbol> BarCodeElement::layout(const QString &value, int printerDpi, int screenDpi)
{
    // A symbol laid out for another resolution would print at the wrong size, so a change of
    // printer or screen lays the same value out again.
    const bool sameSetup = m_symbol.resolution == printerDpi && m_screenDpi == screenDpi;
    if (m_value != value || (m_valid && !sameSetup)) {
        m_value = value;
        m_valid = code39::isValid(value);
        if (m_valid) {
            m_symbol = Code39Symbol::compute(value, printerDpi, screenDpi);
            m_screenDpi = screenDpi;
            m_box.setWidth(pixelsToMicrometres(m_symbol.width, printerDpi));
            m_box.setHeight(pixelsToMicrometres(m_symbol.totalHeight(), printerDpi));
        }
    }
    if (!m_valid)
        return std::nullopt;
    return m_symbol;
}
