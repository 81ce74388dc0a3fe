// Finding text on the booklet's pages: the line rule (upper case by the locale, one match a line
// at its first position, whole words and their separators) and the search over pages.
#include "MemoryBooklet.h"

#include "booklet/report/Page.h"
#include "booklet/sidepane/TextSearch.h"

#include <QTest>

namespace {

// Locale for upper-casing in most rows; the German and Turkish rows pass their own.
const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

// Builds a text command with a fixed font, colour and rectangle, so that a test page can be made
// from its text alone.
TextCommand text(const QString &value, TextCommand::Alignment alignment = TextCommand::Alignment::Left)
{
    return TextCommand{value, QStringLiteral("Arial"), 12, false, QColor(Qt::black), QRect(1000, 1000, 50000, 5000),
                       alignment, true};
}

} // namespace

class tst_textsearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the line, the search text, the two options and the locale, then the expected
    // start and length counted in the line's own characters.
    void lineRule_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("offset"); // -1: no match
        QTest::addColumn<int>("length");

        const QString name = QStringLiteral("MARIA DA SILVA");
        // In "MARIA DA SILVA" the S of SILVA is at index 9: MARIA takes 0 to 4, then a space, DA
        // and another space.
        QTest::newRow("lower case finds upper case") << name << "silva" << false << false << brazil << 9 << 5;
        QTest::newRow("case-sensitive lower case misses upper case") << name << "silva" << true << false << brazil << -1 << 0;
        QTest::newRow("case-sensitive same case") << name << "SILVA" << true << false << brazil << 9 << 5;
        // Only the first ANA, at 0, is reported, though the line holds two.
        QTest::newRow("one match a line, at the first position") << "ANA E ANA" << "ana" << false << false << brazil << 0 << 3;
        QTest::newRow("accented letters upper-cased") << QStringLiteral("JOSÉ CONCEIÇÃO") << QStringLiteral("conceição")
                                                     << false << false << brazil << 5 << 9;
        // Upper case turns "ß" into "SS": the match covers the printed characters.
        QTest::newRow("upper case longer than the line") << QStringLiteral("Große Straße 5") << QStringLiteral("strasse")
                                                        << false << false << QLocale(QLocale::German) << 6 << 6;
        // Under the Turkish locale a lower-case i upper-cases to the dotted capital, so "izmir"
        // meets all five letters of the line.
        QTest::newRow("Turkish dotted capital i") << QStringLiteral("İZMİR") << QStringLiteral("izmir") << false << false
                                                 << QLocale(QLocale::Turkish) << 0 << 5;
        // An empty search text gives no match, not a match of length 0.
        QTest::newRow("empty search text") << name << "" << false << false << brazil << -1 << 0;
        QTest::newRow("longer than the line") << "ANA" << "ANAS" << false << false << brazil << -1 << 0;
        QTest::newRow("part of a word without whole words") << name << "sil" << false << false << brazil << 9 << 3;

        // With whole words a match must be bounded by the line's ends or by separators. Here "sil"
        // is followed by V, so there is no match.
        QTest::newRow("whole words: first letters of a word") << name << "sil" << false << true << brazil << -1 << 0;
        QTest::newRow("whole words: word before a full stop") << "PAGO EM DIA." << "dia" << false << true << brazil << 8 << 3;
        QTest::newRow("whole words: word before a comma") << "SILVA, MARIA" << "silva" << false << true << brazil << 0 << 5;
        QTest::newRow("whole words: the whole line") << "R$1.234,50" << "R$1.234,50" << false << true << brazil << 0 << 10;
        // The dollar sign is a separator, so the text starting at 2 is a word. The full stop and
        // comma inside the search text are matched like any other character.
        QTest::newRow("whole words: after a currency sign") << "R$1.234,50" << "1.234,50" << false << true << brazil << 2 << 8;
        // SILVANA at 0 begins with "silva" but fails the word test; the search goes on and finds
        // SILVA at 8.
        QTest::newRow("whole words: a part found first does not hide the word") << "SILVANA SILVA" << "silva" << false
                                                                                  << true << brazil << 8 << 5;
        // Every "1" in the line touches a "2", so none of them is a whole word.
        QTest::newRow("whole words: digits inside a number") << "Parc.: 12 de 12" << "1" << false << true << brazil << -1 << 0;
        // "MENSALIDADE - " is 14 characters, so Parc starts at 14 and ends before a full stop,
        // which is a separator.
        QTest::newRow("whole words: after a full stop and a colon") << "MENSALIDADE - Parc.: 1 de 3" << "parc" << false
                                                                     << true << brazil << 14 << 4;
        // The underscore, the angle brackets and the guillemets are not separators, so each leaves
        // the word joined to its neighbour.
        QTest::newRow("whole words: underscore joins") << "CONTA_CORRENTE" << "conta" << false << true << brazil << -1 << 0;
        QTest::newRow("whole words: angle brackets join") << "<Texto>" << "texto" << false << true << brazil << -1 << 0;
        QTest::newRow("whole words: non-ASCII punctuation joins") << QStringLiteral("«SILVA»") << "silva" << false << true
                                                                   << brazil << -1 << 0;
    }

    void lineRule()
    {
        QFETCH(QString, line);
        QFETCH(QString, wanted);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWords);
        QFETCH(QLocale, locale);
        QFETCH(int, offset);
        QFETCH(int, length);
        const std::optional<textsearch::LineMatch> found =
            textsearch::matchInLine(line, {wanted, caseSensitive, wholeWords}, locale);
        // A negative offset in the data means no match is expected; the failure message reports
        // where one was found.
        if (offset < 0) {
            QVERIFY2(!found, qPrintable(QStringLiteral("found at %1").arg(found ? found->offset : 0)));
            return;
        }
        QVERIFY(found);
        QCOMPARE(found->offset, offset);
        QCOMPARE(found->length, length);
    }

    // The separators are the space and all ASCII punctuation except "<", ">" and "_". Every code
    // below 0x80 is checked against that list, then the tab and the no-break space, neither of
    // which is a separator.
    void separatorsAreTheBlankAndAsciiPunctuationButThree()
    {
        const QString separators = QStringLiteral(" !\"#$%&'()*+,-./:;=?@[\\]^`{|}~");
        for (char16_t c = 0; c < 0x80; ++c)
            QVERIFY2(textsearch::isSeparator(QChar(c)) == separators.contains(QChar(c)),
                     qPrintable(QStringLiteral("U+%1").arg(int(c), 4, 16, QChar(u'0'))));
        QVERIFY(!textsearch::isSeparator(QChar(u'\t')));
        QVERIFY(!textsearch::isSeparator(QChar(0xa0))); // no-break space is not ASCII
    }

    void everyCouponBearingTheNameIsFound()
    {
        MemoryBooklet booklet(12); // pages of 5, 5 and 2 coupons
        const QList<Page> pages = booklet.pages();
        const auto read = [&pages](int number) { return pages.at(number - 1); };
        // Pages 1 to 3 are read through the callback by page number, case-insensitive and not
        // whole words.
        const QList<textsearch::Match> found =
            textsearch::findInPages(read, 1, int(pages.size()), {QStringLiteral("maria da silva"), false, false}, brazil);
        // One match per coupon, twelve in all, the first on page 1 and the last on page 3. Each
        // span, cut from its text command, reads the upper-case name.
        QCOMPARE(found.size(), 12);
        QCOMPARE(found.first().page, 1);
        QCOMPARE(found.last().page, 3);
        for (const textsearch::Match &match : found) {
            const auto &command = std::get<TextCommand>(pages.at(match.page - 1).commands.at(match.span.command));
            QCOMPARE(command.text.mid(match.span.offset, match.span.length), QStringLiteral("MARIA DA SILVA"));
        }
        // Ordered by page, then drawing order.
        for (int i = 1; i < found.size(); ++i)
            QVERIFY(std::pair(found[i - 1].page, found[i - 1].span.command) < std::pair(found[i].page, found[i].span.command));
        // From page 2 on, page 1 is not searched.
        QCOMPARE(textsearch::findInPages(read, 2, 3, {QStringLiteral("MARIA"), true, true}, brazil).size(), 7);
    }

    // Two matches on the first page, one for each coupon, and both lie in text commands, so the
    // bar code adds none.
    void barCodeDigitsAreNotCountedTwice()
    {
        MemoryBooklet booklet(2);
        const Page page = booklet.pages().first();
        const QList<textsearch::Match> found = textsearch::findInPage(page, 1, {QStringLiteral("123.456.789-09"), false, false}, brazil);
        QCOMPARE(found.size(), 2); // the tax number beside each bar code
        for (const textsearch::Match &match : found)
            QVERIFY(std::holds_alternative<TextCommand>(page.commands.at(match.span.command)));
    }

    void eachLineOfATextMatchesOnce()
    {
        Page page;
        // The line command at index 0 is passed over, so the matches point at command 1.
        page.commands = {LineCommand{}, text(QStringLiteral("linha um linha\nsem nada\noutra linha"))};
        // The page number 4 comes from the caller and is copied into each match.
        const QList<textsearch::Match> found = textsearch::findInPage(page, 4, {QStringLiteral("LINHA"), false, false}, brazil);
        QCOMPARE(found, (QList<textsearch::Match>{{4, {1, 0, 0, 5}}, {4, {1, 2, 6, 5}}}));
    }
};

QTEST_MAIN(tst_textsearch)
#include "tst_textsearch.moc"
