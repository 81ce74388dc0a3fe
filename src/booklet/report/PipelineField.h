#pragma once

#include <QString>

// A field as a report pipeline declares it. The declared type, not the data set's own field
// type, decides how the value is read and printed.
struct PipelineField
{
    enum class Type { Integer, Double, Date, String };

    QString name;
    Type type = Type::String;
};
