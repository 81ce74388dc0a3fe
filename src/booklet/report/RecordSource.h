#pragma once

#include <QString>
#include <QVariant>

// The rows a report pipeline walks: a current record that moves forward from the first row.
class RecordSource
{
public:
    virtual ~RecordSource() = default;

    // Opens the rows when they are closed; raises DatabaseError when they cannot be opened.
    virtual void open() = 0;
    // Moves to the first row unless the current record already stands there.
    virtual void first() = 0;
    virtual void next() = 0;
    // Past the last row (or no row at all).
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
    // The stored value of the current record's field; an invalid QVariant for null, for no
    // current record or for a field the rows do not have.
    virtual QVariant value(const QString &field) const = 0;
};
