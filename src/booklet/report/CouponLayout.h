#pragma once

#include "booklet/report/CouponElement.h"

#include <QList>
#include <QString>

// The booklet's coupon: the detail band printed once per installment row.
namespace couponlayout {

constexpr int kHeight = 54769; // thousandths of a millimetre; the band neither grows nor shrinks

QString fontFamily();
QString logo();

// The coupon's elements in drawing order: a later element is drawn over an earlier one.
QList<CouponElement> elements();

} // namespace couponlayout
