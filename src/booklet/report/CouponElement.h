#pragma once

#include "booklet/report/DataText.h"
#include "booklet/report/TextCommand.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

// One element of the booklet's coupon as designed: where it sits in the coupon, what it shows
// and in which font.
struct CouponElement
{
    enum class Kind { Picture, Label, DataText, BarCode, Line };
    // Which pipeline a data element reads: the installment row walked, or the client record.
    enum class Data { Installment, Client };

    Kind kind = Kind::Label;
    QRect box; // thousandths of a millimetre from the coupon's top-left corner
    // The label's text, the data element's field, or the picture's resource path.
    QString content;
    Data data = Data::Installment;
    int pointSize = 0;
    bool bold = false;
    std::optional<QColor> colour; // nothing: the system's window-text colour
    TextCommand::Alignment alignment = TextCommand::Alignment::Left;
    datatext::DisplayFormat format = datatext::DisplayFormat::None;
    bool sizedToText = false; // the box takes the text's size and the text is not clipped
};
