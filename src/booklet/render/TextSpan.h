#pragma once

// A part of one printed text of a page: text command `command` (its index among the page's
// commands), line `line` of its text, `length` characters from `offset` in that line.
struct TextSpan
{
    int command = 0;
    int line = 0;
    int offset = 0;
    int length = 0;

    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};
