/*
 * Forwards a field's reads and writes to its data set's buffer accessors, addressed by the field's
 * own index.
 */
#include "data/Field.h"

#include "data/DataSet.h"

Field::Field(DataSet &dataSet, int index, FieldDef def)
    : m_dataSet(dataSet), m_index(index), m_def(std::move(def))
{
}

QVariant Field::value() const
{
    return m_dataSet.bufferValue(m_index);
}

void Field::setValue(const QVariant &value)
{
    m_dataSet.setBufferValue(m_index, value);
}
