#pragma once

#include <QString>
#include <stdexcept>

// A failure of database work, carrying the text the user sees in the error box.
// Server refusals read "[FireDAC][Phys][FB]<server message>"; the access layer's own
// errors read "[FireDAC][<layer>]-<code>. <text>".
class DatabaseError : public std::runtime_error
{
public:
    enum class Layer { Phys, DApt };

    explicit DatabaseError(const QString &message, int code = 0);

    // The server refused a statement; `serverMessage` is its formatted status, lines joined by '\n'.
    static DatabaseError serverRefusal(const QString &serverMessage);
    // An error found by the access layer itself, numbered like its ancestor's codes (314, 345, 400).
    static DatabaseError ownError(Layer layer, int code, const QString &text);

    QString message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};
