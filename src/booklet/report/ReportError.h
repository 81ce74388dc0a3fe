#pragma once

#include <QString>
#include <stdexcept>

// A booklet that could not be produced, with the text the user sees in the error box.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};
