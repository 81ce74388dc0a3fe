#pragma once

#include "booklet/barcode/Code39Symbol.h"

#include <QRect>
#include <QString>
#include <optional>

// The coupon's bar code element. It remembers the last value it was given, whether that value
// could be encoded, and its box, so that a run of coupons with the same tax number lays the
// symbol out once, and the box keeps the size of the last valid symbol.
class BarCodeElement
{
public:
    // `designBox` is the element's place and stored size in thousandths of a millimetre.
    explicit BarCodeElement(QRect designBox);

    // Takes a coupon's value: the symbol to draw, or nothing when the value cannot be encoded.
    std::optional<Code39Symbol> layout(const QString &value, int printerDpi, int screenDpi);

    QRect box() const { return m_box; }
    bool isValid() const { return m_valid; }
    const std::optional<QString> &value() const { return m_value; }

private:
    QRect m_box;
    std::optional<QString> m_value;
    bool m_valid = false;
    Code39Symbol m_symbol;
    int m_screenDpi = 0;
};
