/*
 * Turns a field definition and a value into grid cell text, and turns edited text back into a
 * value. Each function switches on the field's kind. editText() differs from displayText() only
 * for non-null decimals, and readCellText() gives a null value wherever the regional reader
 * returns nothing.
 */
#include "dbcontrols/CellText.h"

#include "regional/DateText.h"
#include "regional/Decimal.h"
#include "regional/FloatText.h"
#include "regional/IntegerText.h"
#include "regional/MoneyText.h"

#include <algorithm>

namespace dbcontrols {

int displayWidthInDigits(const FieldDef &def)
{
    switch (def.kind) {
    case FieldKind::Integer:
    case FieldKind::Date:
        return 10;
    case FieldKind::Decimal:
        // A precision of 15 gives 16 digit widths.
        return def.precision + 1;
    case FieldKind::String:
        return def.size;
    }
    // Reached only by a kind outside the cases above; the same holds for the fallbacks of the
    // functions below.
    return def.size;
}

int columnPixelWidth(const FieldDef &def, int digitAdvance, int titleAdvance)
{
    // Example: an integer with a digit advance of 7 and a 50-pixel title gives max(70, 50) + 4 =
    // 74.
    return std::max(displayWidthInDigits(def) * digitAdvance, titleAdvance) + 4;
}

Qt::Alignment fieldAlignment(const FieldDef &def)
{
    switch (def.kind) {
    case FieldKind::Integer:
    case FieldKind::Decimal:
        return Qt::AlignRight;
    case FieldKind::Date:
    case FieldKind::String:
        return Qt::AlignLeft;
    }
    return Qt::AlignLeft;
}

QString displayText(const FieldDef &def, const QVariant &value, const QLocale &locale)
{
    if (!value.isValid())
        return QString();
    switch (def.kind) {
    case FieldKind::Integer:
        return QString::number(value.toInt());
    case FieldKind::Decimal:
        return regional::currencyText(value.value<Decimal>(), locale);
    case FieldKind::Date:
        return regional::shortDateText(value.toDate(), locale);
    case FieldKind::String:
        return value.toString();
    }
    return value.toString();
}

QString editText(const FieldDef &def, const QVariant &value, const QLocale &locale)
{
    // A null decimal goes on to displayText(), which returns an empty text.
    if (def.kind == FieldKind::Decimal && value.isValid())
        return regional::currencyEditText(value.value<Decimal>(), locale);
    return displayText(def, value, locale);
}

bool acceptsCharacter(const FieldDef &def, QChar c, const QLocale &locale)
{
    const bool numberCharacter = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || c == QLatin1Char('+') || c == QLatin1Char('-');
    switch (def.kind) {
    case FieldKind::Integer:
        return numberCharacter;
    case FieldKind::Decimal:
        // The separator is compared as a one-character string, so a locale whose separator is
        // longer never matches.
        return numberCharacter || locale.decimalPoint() == QString(c);
    case FieldKind::Date:
    case FieldKind::String:
        return true;
    }
    return true;
}

QVariant readCellText(const FieldDef &def, const QString &text, const QLocale &locale, QDate today)
{
    switch (def.kind) {
    case FieldKind::Integer:
        // An empty result becomes a null value, which clears the field.
        if (const auto value = regional::readFieldInteger(text, def.name))
            return QVariant(int(*value));
        return QVariant();
    case FieldKind::Decimal:
        if (const auto value = regional::readFieldDecimal(text, locale.decimalPoint(), def.precision,
                                                          def.scale, def.name))
            return QVariant::fromValue(*value);
        return QVariant();
    case FieldKind::Date:
        // A date that reads as invalid is stored as null.
        if (const QDate date = regional::readFieldDate(text, locale, today); date.isValid())
            return QVariant(date);
        return QVariant();
    case FieldKind::String:
        // Text goes in as typed, so an empty text stays an empty string rather than null.
        return QVariant(text);
    }
    return QVariant(text);
}

} // namespace dbcontrols
