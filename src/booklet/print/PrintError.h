#pragma once

#include <QString>
#include <stdexcept>

// A printer that could not be prepared for a job, with the text the user sees.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
