#pragma once

#include "data/FieldDef.h"

#include <QVariant>

// Converts `value` to the kind a field or parameter holds (int, QString, Decimal at the def's
// scale, QDate; null stays null). Raises DatabaseError naming the field when it does not fit,
// such as a text longer than the field's size: it is refused, never cut.
QVariant toFieldKind(const FieldDef &def, const QVariant &value);
