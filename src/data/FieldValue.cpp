/*
 * Converts a value given to a field into what its FieldKind stores, or throws a DatabaseError
 * naming the field. toFieldKind dispatches on the kind to the helpers below. A date is taken from
 * a QDate or from the date part of a QDateTime, and a string must convert to text within the
 * declared size.
 */
#include "data/FieldValue.h"

#include "data/DatabaseError.h"
#include "regional/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <limits>

namespace {

// This is the generic message: integer text that does not parse and overlong strings throw their
// own messages instead.
[[noreturn]] void doesNotFit(const FieldDef &def, const QVariant &value)
{
    throw DatabaseError(QStringLiteral("O valor \"%1\" não serve para o campo %2.")
                            .arg(value.toString(), def.name));
}

bool isInteger(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

QVariant toInteger(const FieldDef &def, const QVariant &value)
{
    qint64 number = 0;
    if (isInteger(value)) {
        bool ok = false;
        number = value.toLongLong(&ok);
        if (!ok)
            doesNotFit(def, value);
    } else if (value.metaType() == QMetaType::fromType<Decimal>()) {
        // A decimal is accepted only when rescaling it to scale 0 succeeds and the result compares
        // equal to the original, so a value with a nonzero fraction is refused.
        const auto whole = value.value<Decimal>().rescaled(0);
        if (!whole || !(*whole == value.value<Decimal>()))
            doesNotFit(def, value);
        number = whole->units();
    } else if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        number = value.toString().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                    .arg(value.toString(), def.name));
    } else {
        doesNotFit(def, value);
    }
    // Every integer source is first read as 64 bits, so a value such as 3000000000 gets through
    // the reading and is refused here.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        doesNotFit(def, value);
    return int(number);
}

QVariant toDecimal(const FieldDef &def, const QVariant &value)
{
    std::optional<Decimal> decimal;
    // Double and Float go through Decimal::fromDouble at the field's scale; any other type, text
    // included, leaves decimal empty and is refused.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        decimal = value.value<Decimal>().rescaled(def.scale);
    else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        decimal = Decimal::fromDouble(value.toDouble(), def.scale);
    else if (isInteger(value))
        decimal = Decimal(value.toLongLong(), 0).rescaled(def.scale);
    // The declared precision is not checked here: the server's 64-bit numerics are the judge.
    if (!decimal)
        doesNotFit(def, value);
    return QVariant::fromValue(*decimal);
}

} // namespace

QVariant toFieldKind(const FieldDef &def, const QVariant &value)
{
    // Both an invalid QVariant and a valid one holding null become the invalid QVariant that
    // stands for null.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (def.kind) {
    case FieldKind::Integer:
        return toInteger(def, value);
    case FieldKind::Decimal:
        return toDecimal(def, value);
    case FieldKind::Date: {
        QDate date;
        if (value.metaType().id() == QMetaType::QDate)
            date = value.toDate();
        else if (value.metaType().id() == QMetaType::QDateTime)
            date = value.toDateTime().date();
        if (!date.isValid())
            doesNotFit(def, value);
        return date;
    }
    case FieldKind::String: {
        if (!value.canConvert<QString>())
            doesNotFit(def, value);
        const QString text = value.toString();
        // A size of 0 means no limit. With size 10, an 11-character text is refused, counted in
        // QString units.
        if (def.size > 0 && text.size() > def.size)
            throw DatabaseError(QStringLiteral("O texto \"%1\" tem %2 caracteres; o campo %3 guarda no máximo %4.")
                                    .arg(text).arg(text.size()).arg(def.name).arg(def.size));
        return text;
    }
    }
    // Reached only for a kind value outside the four handled above.
    return QVariant();
}
