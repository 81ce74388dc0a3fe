#pragma once

#include "data/FieldDef.h"

#include <QVariant>

class DataSet;

// One field of a data set's current record. It reads and writes the record the data set has
// current (the edit buffer while editing or inserting).
class Field
{
public:
    Field(DataSet &dataSet, int index, FieldDef def);

    const FieldDef &def() const { return m_def; }
    const QString &name() const { return m_def.name; }
    FieldKind kind() const { return m_def.kind; }
    int index() const { return m_index; }

    QVariant value() const;
    bool isNull() const { return !value().isValid(); }
    // Writes into the edit buffer; the data set must be editing or inserting. The value is
    // converted to the field's kind; a value that does not fit raises an error naming the field.
    void setValue(const QVariant &value);
    void clear() { setValue(QVariant()); }

private:
    DataSet &m_dataSet;
    int m_index;
    FieldDef m_def;
};
