#pragma once

#include <QRect>
#include <QString>

// A picture scaled to fill its box. The picture is named (a resource path) rather than held, so
// that a page stays small however many coupons repeat the logo.
struct PictureCommand
{
    QString picture;
    QRect box; // thousandths of a millimetre from the paper's top-left corner

    friend bool operator==(const PictureCommand &, const PictureCommand &) = default;
};
