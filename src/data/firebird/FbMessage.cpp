/*
 * Lays out Firebird message buffers from statement metadata and converts between QVariant values
 * and their slots. A message holds one metadata reference, which is released on destruction and
 * handed over on move. input first widens text slots too short for their encoded values, then
 * writes each value. setValue and value read each slot's type, offsets, length, scale and
 * character set through slot, and mark null with the 16-bit indicator at the null offset.
 */
#include "data/firebird/FbMessage.h"

#include "data/DatabaseError.h"
#include "data/Win1252.h"
#include "data/firebird/FbClient.h"
#include "regional/Decimal.h"

#include <firebird/Interface.h>

#include <QDate>
#include <cstring>
#include <limits>

namespace {

// Firebird counts dates in days from 17 November 1858.
constexpr qint64 kFirebirdDateEpoch = 2400001;
constexpr unsigned kCharsetUtf8 = 4;

QString describe(const FieldDef &def)
{
    return QStringLiteral("campo %1").arg(def.name);
}

[[noreturn]] void badValue(const FieldDef &def, const QVariant &value)
{
    throw DatabaseError(QStringLiteral("O valor \"%1\" não serve para o %2.")
                            .arg(value.toString(), describe(def)));
}

// Produces an integer count of units at `scale`. A Decimal is rescaled; a double or float is
// converted at that scale; another value that converts to qlonglong is a whole number; text is
// parsed as a plain decimal. If none of these applies, or the result is empty, badValue raises.
// Example: 12.5 at scale 2 gives 1250.
qint64 scaledUnits(const QVariant &value, int scale, const FieldDef &def)
{
    std::optional<Decimal> decimal;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        decimal = value.value<Decimal>().rescaled(scale);
    else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        decimal = Decimal::fromDouble(value.toDouble(), scale);
    else if (value.canConvert<qlonglong>() && value.metaType().id() != QMetaType::QString) {
        decimal = Decimal(value.toLongLong(), 0).rescaled(scale);
    } else if (value.metaType().id() == QMetaType::QString) {
        decimal = Decimal::fromPlainString(value.toString(), scale);
    }
    if (!decimal)
        badValue(def, value);
    return decimal->units();
}

} // namespace

FbMessage::FbMessage(const FbClient &client, Firebird::IMessageMetadata *metadata)
    : m_client(&client), m_metadata(metadata)
{
    FbStatus status(client);
    try {
        // If this throws, the constructor's body releases the metadata reference it was given,
        // because the destructor does not run for a throwing constructor.
        m_buffer.assign(metadata->getMessageLength(&status), 0);
    } catch (const Firebird::FbException &e) {
        metadata->release();
        client.raise(e);
    }
}

FbMessage::FbMessage(FbMessage &&other) noexcept
    : m_client(other.m_client), m_metadata(other.m_metadata), m_buffer(std::move(other.m_buffer))
{
    other.m_metadata = nullptr;
}

FbMessage::~FbMessage()
{
    if (m_metadata)
        m_metadata->release();
}

FbMessage FbMessage::output(const FbClient &client, Firebird::IMessageMetadata *metadata)
{
    // The caller keeps its own reference, so one is added for the message to release.
    metadata->addRef();
    return FbMessage(client, metadata);
}

FbMessage FbMessage::input(const FbClient &client, Firebird::IMessageMetadata *metadata,
                           const QList<FieldDef> &defs, const QList<QVariant> &values)
{
    FbStatus status(client);
    Firebird::IMessageMetadata *laidOut = metadata;
    // laidOut always holds exactly one reference owned here. It is released on every failure path
    // and otherwise passed to the message.
    laidOut->addRef();
    try {
        const unsigned count = metadata->getCount(&status);
        Firebird::IMetadataBuilder *builder = nullptr;
        for (unsigned i = 0; i < count && i < unsigned(values.size()); ++i) {
            // The lowest bit is cleared because it marks a nullable column; slot applies the same
            // mask.
            const unsigned type = metadata->getType(&status, i) & ~1u;
            if ((type != SQL_VARYING && type != SQL_TEXT) || !values[i].isValid())
                continue;
            // Measured by encoded length. This also raises a DatabaseError naming the field for a
            // character outside WIN1252, before any buffer exists.
            const qsizetype bytes = Win1252::encode(values[i].toString(), describe(defs.value(int(i)))).size();
            // Example: a slot of length 10 given a 14-byte text is set to length 14. One builder,
            // created at the first such slot, serves every widened slot.
            if (bytes > qsizetype(metadata->getLength(&status, i))) {
                if (!builder)
                    builder = metadata->getBuilder(&status);
                builder->setLength(&status, i, unsigned(bytes));
            }
        }
        if (builder) {
            laidOut->release();
            laidOut = builder->getMetadata(&status);
            builder->release();
        }
    } catch (const Firebird::FbException &e) {
        laidOut->release();
        client.raise(e);
    } catch (...) {
        // Other exceptions, such as the encoding error, also drop the reference before being
        // passed on.
        laidOut->release();
        throw;
    }
    FbMessage message(client, laidOut);
    // A missing value or definition comes back as an invalid QVariant or a default FieldDef, so
    // extra parameters are written as null.
    for (unsigned i = 0; i < message.count(); ++i)
        message.setValue(i, values.value(int(i)), defs.value(int(i)));
    return message;
}

unsigned FbMessage::count() const
{
    FbStatus status(*m_client);
    try {
        return m_metadata->getCount(&status);
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}

QString FbMessage::name(unsigned index) const
{
    FbStatus status(*m_client);
    try {
        return QString::fromUtf8(m_metadata->getAlias(&status, index));
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}

FbMessage::Slot FbMessage::slot(unsigned index) const
{
    FbStatus status(*m_client);
    try {
        return {m_metadata->getType(&status, index) & ~1u, m_metadata->getOffset(&status, index),
                m_metadata->getNullOffset(&status, index), m_metadata->getLength(&status, index),
                m_metadata->getScale(&status, index), m_metadata->getCharSet(&status, index)};
    } catch (const Firebird::FbException &e) {
        m_client->raise(e);
    }
}

void FbMessage::setValue(unsigned index, const QVariant &value, const FieldDef &def)
{
    const auto [type, offset, nullOffset, length, scale, charset] = slot(index);
    // Both invalid and null values set the indicator to -1 and leave the data bytes untouched.
    short isNull = value.isValid() && !value.isNull() ? 0 : -1;
    std::memcpy(&m_buffer[nullOffset], &isNull, sizeof isNull);
    if (isNull)
        return;
    unsigned char *slot = &m_buffer[offset];
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // Firebird scales are zero or negative, so the negation gives decimal places; a slot of
        // scale -2 stores 12.5 as 1250.
        const qint64 units = scaledUnits(value, -scale, def);
        if (type == SQL_INT64) {
            std::memcpy(slot, &units, sizeof units);
        } else if (type == SQL_LONG) {
            // Units that do not fit a 32- or 16-bit slot are refused rather than wrapped.
            if (units < std::numeric_limits<qint32>::min() || units > std::numeric_limits<qint32>::max())
                badValue(def, value);
            const auto v = qint32(units);
            std::memcpy(slot, &v, sizeof v);
        } else {
            if (units < std::numeric_limits<qint16>::min() || units > std::numeric_limits<qint16>::max())
                badValue(def, value);
            const auto v = qint16(units);
            std::memcpy(slot, &v, sizeof v);
        }
        break;
    }
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP: {
        const QDate date = value.toDate();
        if (!date.isValid())
            badValue(def, value);
        const auto days = qint32(date.toJulianDay() - kFirebirdDateEpoch);
        std::memcpy(slot, &days, sizeof days);
        // A timestamp gets its time part zeroed, so midnight of the date is written.
        if (type == SQL_TIMESTAMP)
            std::memset(slot + sizeof days, 0, 4);
        break;
    }
    case SQL_VARYING:
    case SQL_TEXT: {
        const QByteArray bytes = Win1252::encode(value.toString(), describe(def));
        if (type == SQL_VARYING) {
            // A VARYING slot holds a 16-bit byte count followed by the bytes.
            const auto size = quint16(bytes.size());
            std::memcpy(slot, &size, sizeof size);
            std::memcpy(slot + sizeof size, bytes.constData(), size_t(bytes.size()));
        } else {
            // A TEXT slot is first filled with spaces to its full length, then the bytes are
            // copied over its start.
            std::memset(slot, ' ', length);
            std::memcpy(slot, bytes.constData(), size_t(bytes.size()));
        }
        break;
    }
    default:
        throw DatabaseError(QStringLiteral("Tipo de dado %1 não suportado no %2.").arg(type).arg(describe(def)));
    }
}

QVariant FbMessage::value(unsigned index, const FieldDef &def) const
{
    const auto [type, offset, nullOffset, length, scale, charset] = slot(index);
    short isNull = 0;
    std::memcpy(&isNull, &m_buffer[nullOffset], sizeof isNull);
    if (isNull)
        return QVariant();
    const unsigned char *slot = &m_buffer[offset];
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 units = 0;
        if (type == SQL_INT64) {
            std::memcpy(&units, slot, sizeof units);
        } else if (type == SQL_LONG) {
            qint32 v;
            std::memcpy(&v, slot, sizeof v);
            units = v;
        } else {
            qint16 v;
            std::memcpy(&v, slot, sizeof v);
            units = v;
        }
        // An integer field from a slot of scale 0 comes back as int. Any other comes back as a
        // Decimal: at the def's scale for a decimal field, otherwise at the slot's own scale. A
        // rescale that yields nothing becomes null.
        if (def.kind == FieldKind::Integer && scale == 0)
            return int(units);
        const auto decimal = Decimal(units, -scale).rescaled(def.kind == FieldKind::Decimal ? def.scale : -scale);
        return decimal ? QVariant::fromValue(*decimal) : QVariant();
    }
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP: {
        qint32 days;
        std::memcpy(&days, slot, sizeof days);
        // Only the day part is read, so a timestamp comes back as its date.
        return QDate::fromJulianDay(days + kFirebirdDateEpoch);
    }
    case SQL_VARYING:
    case SQL_TEXT: {
        QByteArray bytes;
        if (type == SQL_VARYING) {
            quint16 size;
            std::memcpy(&size, slot, sizeof size);
            bytes = QByteArray(reinterpret_cast<const char *>(slot + sizeof size), size);
        } else {
            bytes = QByteArray(reinterpret_cast<const char *>(slot), length);
        }
        // TEXT values keep their padding spaces. UTF-8 slots are decoded as UTF-8, and every other
        // character set as WIN1252.
        return charset == kCharsetUtf8 ? QString::fromUtf8(bytes) : Win1252::decode(bytes);
    }
    default:
        throw DatabaseError(QStringLiteral("Tipo de dado %1 não suportado no %2.").arg(type).arg(describe(def)));
    }
}
