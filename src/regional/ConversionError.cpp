/*
 * Builds the error raised when a typed text cannot be converted. The message is kept as a QString
 * for display and also given to std::runtime_error as a std::string for what(). The factory
 * functions fill fixed English templates with the text as typed and, in the field forms, the field
 * name.
 */
#include "regional/ConversionError.h"

ConversionError::ConversionError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

ConversionError ConversionError::invalidInteger(QStringView text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

ConversionError ConversionError::invalidFloat(QStringView text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

ConversionError ConversionError::invalidDate(QStringView text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
}

ConversionError ConversionError::invalidIntegerForField(QStringView text, const QString &fieldName)
{
    return ConversionError(
        QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(text, fieldName));
}

ConversionError ConversionError::invalidFloatForField(QStringView text, const QString &fieldName)
{
    return ConversionError(
        QStringLiteral("'%1' is not a valid floating point value for field '%2'").arg(text, fieldName));
}
