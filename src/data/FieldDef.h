#pragma once

#include <QString>

// What a column holds. Integer values travel as int, String as QString, Decimal as Decimal
// (regional/Decimal.h) at the field's scale, Date as QDate; null is an invalid QVariant.
enum class FieldKind { Integer, String, Decimal, Date };

// The declared shape of one field of a data set, or of one parameter of a statement.
struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0;        // characters, for strings
    int precision = 0;   // digits, for decimals
    int scale = 0;       // decimals, for decimals
    bool required = false;
    bool quotedName = false; // written as "NAME" in generated statements

    static FieldDef integer(const QString &name, bool required = false)
    {
        return {name, FieldKind::Integer, 0, 0, 0, required, false};
    }
    static FieldDef string(const QString &name, int size)
    {
        return {name, FieldKind::String, size, 0, 0, false, false};
    }
    static FieldDef decimal(const QString &name, int precision, int scale)
    {
        return {name, FieldKind::Decimal, 0, precision, scale, false, false};
    }
    static FieldDef date(const QString &name, bool quotedName = false)
    {
        return {name, FieldKind::Date, 0, 0, 0, false, quotedName};
    }

    // The name as generated statements write it.
    QString sqlName() const { return quotedName ? QLatin1Char('"') + name + QLatin1Char('"') : name; }
};
