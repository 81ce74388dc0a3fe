#pragma once

#include "data/FieldDef.h"

#include <QList>
#include <QVariant>
#include <vector>

namespace Firebird {
class IMessageMetadata;
}
class FbClient;

// One input or output message of a statement: its metadata and the buffer laid out by it.
// Values are converted between the program's kinds (FieldDef) and the server's types here.
class FbMessage
{
public:
    // An input message holding `values`. A text longer than its slot widens the slot, so that
    // the server, not this layer, judges whether it fits its column.
    static FbMessage input(const FbClient &client, Firebird::IMessageMetadata *metadata,
                           const QList<FieldDef> &defs, const QList<QVariant> &values);
    static FbMessage output(const FbClient &client, Firebird::IMessageMetadata *metadata);
    ~FbMessage();
    FbMessage(FbMessage &&other) noexcept;
    FbMessage(const FbMessage &) = delete;
    FbMessage &operator=(const FbMessage &) = delete;
    FbMessage &operator=(FbMessage &&) = delete;

    Firebird::IMessageMetadata *metadata() const { return m_metadata; }
    unsigned char *data() { return m_buffer.data(); }
    unsigned count() const;
    QString name(unsigned index) const;
    // The value in slot `index`, converted to the kind of `def`.
    QVariant value(unsigned index, const FieldDef &def) const;

private:
    // Where and how one value lies in the buffer; the type without its nullable bit.
    struct Slot
    {
        unsigned type;
        unsigned offset;
        unsigned nullOffset;
        unsigned length;
        int scale;
        unsigned charset;
    };

    FbMessage(const FbClient &client, Firebird::IMessageMetadata *metadata);
    Slot slot(unsigned index) const;
    void setValue(unsigned index, const QVariant &value, const FieldDef &def);

    const FbClient *m_client;
    Firebird::IMessageMetadata *m_metadata; // owned: one reference
    std::vector<unsigned char> m_buffer;
};
