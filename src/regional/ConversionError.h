#pragma once

#include <QString>
#include <QStringView>
#include <stdexcept>

// A typed text that cannot be turned into the number or date it stands for, or a value that
// cannot be carried on. The message is the one the user sees in the error box, with the text as
// typed.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message);

    static ConversionError invalidInteger(QStringView text);
    static ConversionError invalidFloat(QStringView text);
    static ConversionError invalidDate(QStringView text);
    // The forms used when a typed text is written into a field of a record.
    static ConversionError invalidIntegerForField(QStringView text, const QString &fieldName);
    static ConversionError invalidFloatForField(QStringView text, const QString &fieldName);

    QString message() const { return m_message; }

private:
    QString m_message;
};
