#pragma once

#include <QString>
#include <exception>

// Texts that report a failure to the user.

// Appends a full stop when the text is not empty and the code of its last character is above
// 46, the code of the full stop itself: a text ending in a letter, a digit or ']' gets one; one
// ending in '.', ')', '!', '\'' or a space does not.
QString withFullStop(const QString &text);

// The failure's message; when it wraps inner failures (std::throw_with_nested), the innermost
// one that has a non-empty message.
QString innermostMessage(const std::exception &failure);

// What the error box says about a failure.
QString errorBoxText(const std::exception &failure);

// The failure's type as written in the source ("DatabaseError"), demangled.
QString exceptionTypeName(const std::exception &failure);

// The text of the last-resort box shown when start-up fails:
// "Exception <type> in module <module> at <address>.\r\n<message>[.]\r\n", the full stop added
// when the message does not already end in one.
QString applicationErrorText(const QString &typeName, const QString &module, const void *address,
                             const QString &message);
