#pragma once

#include "regional/Decimal.h"

#include <QDate>
#include <QString>

// The rules by which a total is split into monthly installments. Plain functions: the
// generation tab reads the typed texts (regional::readInteger for the count,
// regional::readFloat for the total) and sends what these return.
namespace installments {

// The value of each of `count` installments of `total`, in cents (scale 2). The total is
// divided in extended precision, the quotient rounded to a double, written with 15 significant
// digits and cut toward zero after the second decimal: 100 / 3 gives 33.33, 1.10 / 3 gives
// 0.36, -100 / 3 gives -33.33. No installment takes up the remainder. Raises ConversionError
// "Floating point division by zero" for a count of 0 and "BCD overflow" for a quotient beyond
// what cents in 64 bits hold.
Decimal installmentValue(long double total, qint32 count);

// The due date of installment `number` (from 1): `number - 1` months after the first due date,
// counted from the first each time, so that 31 January gives 29 February and then 31 March.
// Raises ConversionError past the year 9999 (regional::addMonths).
QDate installmentDueDate(QDate firstDueDate, qint32 number);

// The description stored with installment `number`: the description exactly as typed, then
// " - Parc.: ", the number, " de " and the count exactly as it was typed ("MENSALIDADE - Parc.:
// 2 de 3", "X - Parc.: 1 de +3"). Its length is checked where it is sent.
QString installmentDescription(const QString &description, qint32 number,
                               const QString &countText);

} // namespace installments
