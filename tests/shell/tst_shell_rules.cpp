/*
 * Table-driven checks of the shell's pure text and geometry rules: how a program file name becomes
 * a title, when a message gets a full stop, how nested exceptions give the message shown, the
 * layout of the application error text, demangled exception type names, and where a window is
 * centred on the desktop. Each rule has a _data method that fills rows and a test method that
 * fetches one row and compares the function's result with the expected value.
 */
#include "shell/ApplicationTitle.h"
#include "shell/FailureText.h"
#include "shell/WindowPlacement.h"

#include <QTest>
#include <stdexcept>

namespace {

// Declared in an anonymous namespace so that exceptionTypeName can be checked against the
// demangled "(anonymous namespace)::" prefix, and so that innermostMessage meets an exception type
// other than std::runtime_error.
class NamedFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

class ShellRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applicationTitle_data();
    void applicationTitle();
    void programTitle_data();
    void programTitle();
    void fullStop_data();
    void fullStop();
    void innermostMessage();
    void applicationErrorText_data();
    void applicationErrorText();
    void exceptionTypeName();
    void centring_data();
    void centring();
};

void ShellRulesTest::applicationTitle_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    // The title is the file name without its folder, cut at the first full stop, with every letter
    // after the first lowered: "QUELPO.EXE" keeps "Q" and lowers "UELPO" to give "Quelpo".
    QTest::newRow("upper-case Windows file") << "QUELPO.EXE" << "Quelpo";
    QTest::newRow("cut at the first full stop") << "a.b.exe" << "a";
    QTest::newRow("folder dropped") << "/usr/bin/QUELPO.bin" << "Quelpo";
    // Only the last path part is cut at a full stop, so "v1.2" in a folder leaves the name whole.
    QTest::newRow("full stop inside a folder name") << "/opt/v1.2/Quelpo" << "Quelpo";
    QTest::newRow("first letter keeps its case") << "quelpo" << "quelpo";
    // A name that starts with a full stop has nothing before it, so the title is empty.
    QTest::newRow("no name before the stop") << ".quelpo" << "";
    QTest::newRow("one character") << "Q.exe" << "Q";
    // Lowering goes by Unicode case, not only ASCII, so "ÇÃO" becomes "ção".
    QTest::newRow("accented letters lowered") << "AÇÃO.exe" << "Ação";
}

void ShellRulesTest::applicationTitle()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(::applicationTitle(programFile), title);
}

void ShellRulesTest::programTitle_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    // Unlike applicationTitle, programTitle also raises the first letter, so "quelpo" gives
    // "Quelpo".
    QTest::newRow("installed program") << "/usr/bin/quelpo" << "Quelpo";
    QTest::newRow("Windows-style name") << "QUELPO.EXE" << "Quelpo";
    QTest::newRow("test program") << "/build/tst_shell_dialogs" << "Tst_shell_dialogs";
    QTest::newRow("empty name") << "/bin/.hidden" << "";
}

void ShellRulesTest::programTitle()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(::programTitle(programFile), title);
}

void ShellRulesTest::fullStop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The table fixes which last characters get a full stop: letters, accented ones too, digits, a
    // closing square bracket and a slash get one; a full stop, closing parenthesis, exclamation
    // mark, apostrophe, space or hyphen leave the text as it is.
    QTest::newRow("ends in a letter") << "Field 'ID' must have a value"
                                      << "Field 'ID' must have a value.";
    QTest::newRow("ends in a full stop") << "Nada a fazer." << "Nada a fazer.";
    QTest::newRow("ends in a digit") << "concurrent transaction number is 42"
                                     << "concurrent transaction number is 42.";
    QTest::newRow("ends in a closing square bracket") << "[FireDAC][Phys][FB]"
                                                      << "[FireDAC][Phys][FB].";
    QTest::newRow("ends in a closing parenthesis") << "key value is (\"ID\" = 1)"
                                                   << "key value is (\"ID\" = 1)";
    QTest::newRow("ends in an exclamation mark") << "Erro!" << "Erro!";
    QTest::newRow("ends in an apostrophe") << "'x' is not a valid integer value'"
                                           << "'x' is not a valid integer value'";
    QTest::newRow("ends in a space") << "texto " << "texto ";
    // 47, the code just above the full stop's.
    QTest::newRow("ends in a slash") << "/var/lib/quelpo/" << "/var/lib/quelpo/.";
    QTest::newRow("ends in a hyphen") << "-" << "-";
    QTest::newRow("ends in an accented letter") << "opção" << "opção.";
    // Empty text stays empty, with no lone full stop added, unlike applicationErrorText's rule.
    QTest::newRow("empty") << "" << "";
}

void ShellRulesTest::fullStop()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(text), shown);
}

void ShellRulesTest::innermostMessage()
{
    // Builds a three-level chain with std::throw_with_nested, each outer std::runtime_error
    // carrying the exception caught inside it, and returns what innermostMessage makes of the
    // outermost one.
    const auto nested = [](const char *outer, const char *middle, const char *inner) {
        try {
            try {
                try {
                    // The innermost failure is a NamedFailure rather than a plain runtime_error,
                    // so the walk down the chain must accept any std::exception.
                    throw NamedFailure(inner);
                } catch (...) {
                    std::throw_with_nested(std::runtime_error(middle));
                }
            } catch (...) {
                std::throw_with_nested(std::runtime_error(outer));
            }
        } catch (const std::exception &failure) {
            return ::innermostMessage(failure);
        }
        // Only reached if nothing is thrown; throw_with_nested always throws, so the catch above
        // returns first.
        return QString();
    };
    QCOMPARE(nested("outer", "middle", "inner"), QStringLiteral("inner"));
    // An empty innermost message is passed over and the deepest non-empty one wins, here "middle".
    QCOMPARE(nested("outer", "middle", ""), QStringLiteral("middle"));
    QCOMPARE(nested("outer", "", ""), QStringLiteral("outer"));
    // A failure with nothing nested yields its own what().
    QCOMPARE(::innermostMessage(std::runtime_error("Tabela vazia")), QStringLiteral("Tabela vazia"));
    // The bytes of what() are read as UTF-8.
    QCOMPARE(::innermostMessage(std::runtime_error("Op\xc3\xa7\xc3\xa3o")), QStringLiteral("Opção"));

    // An inner failure that is no std::exception leaves the outer message.
    try {
        try {
            throw 42;
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception &failure) {
        QCOMPARE(::innermostMessage(failure), QStringLiteral("outer"));
        // errorBoxText is the innermost message with the full-stop rule applied, so "outer"
        // becomes "outer.".
        QCOMPARE(errorBoxText(failure), QStringLiteral("outer."));
    }
}

void ShellRulesTest::applicationErrorText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownMessage");
    QTest::newRow("ends in a full stop") << "No such file or directory."
                                         << "No such file or directory.";
    QTest::newRow("ends in a letter") << "Failed to establish a connection"
                                      << "Failed to establish a connection.";
    // Unlike the error box's rule, anything but a full stop gets one.
    QTest::newRow("ends in a parenthesis") << "(x)" << "(x).";
    QTest::newRow("empty") << "" << ".";
}

void ShellRulesTest::applicationErrorText()
{
    QFETCH(QString, message);
    QFETCH(QString, shownMessage);
    // A fixed made-up address; only its printed form is compared, and it is never read through.
    const auto *address = reinterpret_cast<const void *>(quintptr(0x4a2bf0));
    // The address is printed in upper-case hex, padded with zeros to the pointer's width: with
    // 8-byte pointers that is 16 digits, so ten zeros go before the six of "4A2BF0"; with 4-byte
    // pointers, two.
    const QString zeros(int(sizeof(void *) * 2) - 6, QLatin1Char('0'));
    // Expected layout: "Exception <type> in module <module> at <address>.", CR LF, the message, CR
    // LF.
    QCOMPARE(::applicationErrorText(QStringLiteral("DatabaseError"), QStringLiteral("quelpo"),
                                    address, message),
             QStringLiteral("Exception DatabaseError in module quelpo at ") + zeros
                 + QStringLiteral("4A2BF0.\r\n") + shownMessage + QStringLiteral("\r\n"));
}

void ShellRulesTest::exceptionTypeName()
{
    // The name comes from the object's type, demangled with its namespaces.
    QCOMPARE(::exceptionTypeName(NamedFailure("x")), QStringLiteral("(anonymous namespace)::NamedFailure"));
    QCOMPARE(::exceptionTypeName(std::runtime_error("x")), QStringLiteral("std::runtime_error"));
}

void ShellRulesTest::centring_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("position");
    // 892 x 707 client area in a frame of 8 pixels a side and a 31-pixel title bar.
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QSize(908, 746) << QPoint(506, 167);
    // x is (1367 - 909) / 2 = 229 and y is (769 - 747) / 2 = 11, each halving rounding down; the
    // row writes them as half the desktop minus half the window.
    QTest::newRow("odd sizes round down") << QRect(0, 0, 1367, 769) << QSize(909, 747)
                                          << QPoint(683 - 454, 384 - 373);
    QTest::newRow("two monitors side by side") << QRect(0, 0, 3840, 1080) << QSize(908, 746)
                                               << QPoint(1466, 167);
    // Centring is relative to the desktop's own origin: -1920 + (3840 - 908) / 2 = -454.
    QTest::newRow("desktop left of the origin") << QRect(-1920, 0, 3840, 1080)
                                                << QSize(908, 746) << QPoint(-454, 167);
    // A negative offset is held at the desktop's top-left corner, so a window larger than the
    // desktop starts at that corner rather than off screen.
    QTest::newRow("window wider than the desktop") << QRect(0, 0, 800, 600) << QSize(908, 746)
                                                   << QPoint(0, 0);
    // Each axis is treated on its own: x is -100 + 506 = 406, while y, where the window is 46
    // pixels taller than the desktop, is held at the desktop's top, 50.
    QTest::newRow("too tall, desktop offset") << QRect(-100, 50, 1920, 700) << QSize(908, 746)
                                              << QPoint(406, 50);
    QTest::newRow("exactly the desktop") << QRect(10, 20, 908, 746) << QSize(908, 746)
                                         << QPoint(10, 20);
}

void ShellRulesTest::centring()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, position);
    QCOMPARE(centredWindowPosition(desktop, outer), position);
}

// QTEST_APPLESS_MAIN runs these tests with no application object, so every rule here must work
// without one.
QTEST_APPLESS_MAIN(ShellRulesTest)
#include "tst_shell_rules.moc"
