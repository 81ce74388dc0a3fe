#pragma once

#include <QByteArray>
#include <QString>

// Text travels to and from the database in the WIN1252 code page. Encoding refuses any character
// the code page cannot hold, naming the field, instead of storing a '?' or raw UTF-8 bytes.
namespace Win1252 {

// Raises DatabaseError naming `what` (such as "campo NOME") for a character outside the code page.
QByteArray encode(const QString &text, const QString &what);
QString decode(const QByteArray &bytes);

} // namespace Win1252
