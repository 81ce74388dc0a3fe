#pragma once

#include "booklet/render/TextSpan.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLocale;
struct Page;

// Finding text on a booklet's pages. Plain functions over pages: the side pane's search panel
// drives them page by page and the page view highlights what they return.
namespace textsearch {

struct Query
{
    QString text;
    bool caseSensitive = false;
    bool wholeWords = false;
};

// Where a line matched, in characters of the line as printed.
struct LineMatch
{
    int offset = 0;
    int length = 0;

    friend bool operator==(const LineMatch &, const LineMatch &) = default;
};

// One occurrence: a line of a printed text on page `page` (from 1).
struct Match
{
    int page = 0;
    TextSpan span;

    friend bool operator==(const Match &, const Match &) = default;
};

// Whether `c` ends a word: the blank and the ASCII punctuation characters other than "<", ">"
// and "_".
bool isSeparator(QChar c);

// The first occurrence of the query in `line` that counts. Unless the query is case-sensitive,
// both are compared in upper case by `locale`'s rules. With whole words an occurrence counts
// only when it starts the line or follows a separator, and ends the line or precedes one. An
// empty query text matches nothing.
std::optional<LineMatch> matchInLine(const QString &line, const Query &query, const QLocale &locale);

// Every line of `page`'s printed texts that matches, at most one match a line, in drawing order.
// Only text commands count: the digits under a bar code repeat a text printed beside it.
QList<Match> findInPage(const Page &page, int pageNumber, const Query &query, const QLocale &locale);

// The matches on pages `first` to `last`, in page order; `page` reads a page by its number.
QList<Match> findInPages(const std::function<Page(int)> &page, int first, int last, const Query &query,
                         const QLocale &locale);

} // namespace textsearch
