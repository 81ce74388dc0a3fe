/*
 * Finds the query in the printed lines of text commands. Unless the query is case-sensitive, each
 * line is compared in the locale's upper case through a ComparedLine, whose origin list maps
 * positions back to the printed line whenever upper casing changes the length. match tries the
 * occurrences in order and returns the first that passes the whole-words check; findInPage and
 * findInPages collect at most one such match per line into Match values carrying the command,
 * line, offset and length.
 */
#include "booklet/sidepane/TextSearch.h"

#include "booklet/report/Page.h"

#include <QLocale>

namespace textsearch {

namespace {

// A line as compared, with where each of its characters came from in the printed line: upper
// casing may turn one character into two ("ß" into "SS"), and a match must be highlighted on
// the characters as printed.
struct ComparedLine
{
    QString text;
    QList<int> origin; // origin[i]: the printed character behind text[i]; one more for the end
};

ComparedLine compared(const QString &line, const Query &query, const QLocale &locale)
{
    if (query.caseSensitive)
        return {line, {}};
    QString upper = locale.toUpper(line);
    // An upper-cased line of the same length is taken position for position, so no origin is
    // built.
    if (upper.size() == line.size())
        return {std::move(upper), {}};
    ComparedLine result;
    for (int i = 0; i < line.size();) {
        // A surrogate pair is upper-cased as one character; a high surrogate at the line's end
        // stands alone.
        const int units = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QString part = locale.toUpper(line.mid(i, units));
        result.text += part;
        for (int k = 0; k < part.size(); ++k)
            result.origin.append(i);
        i += units;
    }
    // Example: "ßa" becomes "SSA" with origin [0, 0, 1, 2]; the final 2 maps a match ending at the
    // compared end to the printed end.
    result.origin.append(int(line.size()));
    return result;
}

int printedIndex(const ComparedLine &line, int index)
{
    // An empty origin means the compared and printed positions are the same.
    return line.origin.isEmpty() ? index : line.origin.at(index);
}

bool isWordStart(const QString &line, int offset)
{
    return offset == 0 || isSeparator(line.at(offset - 1));
}

bool isWordEnd(const QString &line, int end)
{
    return end == line.size() || isSeparator(line.at(end));
}

QString comparedQuery(const Query &query, const QLocale &locale)
{
    return query.caseSensitive ? query.text : locale.toUpper(query.text);
}

std::optional<LineMatch> match(const QString &line, const QString &wanted, const Query &query, const QLocale &locale)
{
    if (wanted.isEmpty() || line.isEmpty())
        return std::nullopt;
    const ComparedLine subject = compared(line, query, locale);
    // Searching on from at + 1 lets overlapping occurrences be tried as well.
    for (qsizetype at = subject.text.indexOf(wanted); at >= 0; at = subject.text.indexOf(wanted, at + 1)) {
        const int offset = printedIndex(subject, int(at));
        // The end is mapped separately from the start, so "SS" found in "SSA" covers the printed
        // "ß": offset 0, length 1.
        const int end = printedIndex(subject, int(at + wanted.size()));
        // A part of a word found first does not hide the whole word further on.
        if (!query.wholeWords || (isWordStart(line, offset) && isWordEnd(line, end)))
            return LineMatch{offset, end - offset};
    }
    return std::nullopt;
}

} // namespace

bool isSeparator(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u' ')
        return true;
    // Non-ASCII characters, accented letters included, never separate words.
    if (u > 0x7f || u == u'<' || u == u'>' || u == u'_')
        return false;
    // The four ranges are ASCII punctuation; letters, digits and control characters such as tab
    // fall outside and are not separators.
    return (u >= u'!' && u <= u'/') || (u >= u':' && u <= u'@') || (u >= u'[' && u <= u'`')
           || (u >= u'{' && u <= u'~');
}

std::optional<LineMatch> matchInLine(const QString &line, const Query &query, const QLocale &locale)
{
    return match(line, comparedQuery(query, locale), query, locale);
}

QList<Match> findInPage(const Page &page, int pageNumber, const Query &query, const QLocale &locale)
{
    QList<Match> found;
    // Upper-cased once for the whole page rather than for each line.
    const QString wanted = comparedQuery(query, locale);
    if (wanted.isEmpty())
        return found;
    for (int command = 0; command < page.commands.size(); ++command) {
        const auto *text = std::get_if<TextCommand>(&page.commands[command]);
        if (!text || text->text.isEmpty())
            continue;
        // Each newline-separated part is a line of its own, numbered from 0 within its command.
        const QStringList lines = text->text.split(u'\n');
        for (int line = 0; line < lines.size(); ++line) {
            if (const std::optional<LineMatch> at = match(lines[line], wanted, query, locale))
                found.append(Match{pageNumber, {command, line, at->offset, at->length}});
        }
    }
    return found;
}

QList<Match> findInPages(const std::function<Page(int)> &page, int first, int last, const Query &query,
                         const QLocale &locale)
{
    QList<Match> found;
    // Pages are read one at a time, one call of `page` per number; `first` after `last` gives an
    // empty list.
    for (int number = first; number <= last; ++number)
        found += findInPage(page(number), number, query, locale);
    return found;
}

} // namespace textsearch
