#pragma once

#include "data/DatabaseError.h"

#include <QString>
#include <functional>

// The message of the failure that `action` raises, or an empty text when it succeeds.
template <typename Error = DatabaseError>
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.message();
    }
    return QString();
}
