/*
 * Builds the errors that database work throws, keeping the user-visible text and a code; the two
 * factories prepend the layer prefix to the message.
 */
#include "data/DatabaseError.h"

DatabaseError::DatabaseError(const QString &message, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code)
{
}

DatabaseError DatabaseError::serverRefusal(const QString &serverMessage)
{
    return DatabaseError(QStringLiteral("[FireDAC][Phys][FB]") + serverMessage);
}

DatabaseError DatabaseError::ownError(Layer layer, int code, const QString &text)
{
    const QString prefix = layer == Layer::Phys ? QStringLiteral("[FireDAC][Phys][FB]")
                                                : QStringLiteral("[FireDAC][DApt]");
    // For example, ownError(Layer::DApt, 400, "x") gives the DApt prefix followed by "-400. x",
    // with code 400; serverRefusal leaves the code at 0.
    return DatabaseError(QStringLiteral("%1-%2. %3").arg(prefix).arg(code).arg(text), code);
}
