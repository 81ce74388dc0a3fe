#pragma once

#include "booklet/report/Page.h"

#include <QList>
#include <variant>

// The commands of one kind on a page, in drawing order.
template <typename Command>
QList<Command> commandsOf(const Page &page)
{
    QList<Command> result;
    for (const PageCommand &command : page.commands)
        if (const auto *c = std::get_if<Command>(&command))
            result.append(*c);
    return result;
}
