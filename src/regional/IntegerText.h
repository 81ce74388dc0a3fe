#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace regional {

// Reads a whole number as the user typed it: blanks before it are skipped; an optional "+" or
// "-"; then decimal digits whose value fits a signed 32-bit integer, or up to 8 significant
// hexadecimal digits after "$", "x", "X", "0x" or "0X". Hexadecimal digits give the 32-bit
// pattern, so "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1. Nothing may follow, not even a blank.
// Nothing is returned for a text that is not such a number, the empty text included.
std::optional<qint32> parseInteger(QStringView text);

// As parseInteger; raises ConversionError "'<text>' is not a valid integer value" instead of
// returning nothing.
qint32 readInteger(QStringView text);

// The value typed into an integer field: the empty text clears it (nothing is returned);
// anything else unreadable raises "'<text>' is not a valid integer value for field '<field>'".
std::optional<qint32> readFieldInteger(QStringView text, const QString &fieldName);

} // namespace regional
