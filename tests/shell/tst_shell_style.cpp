/*
 * Checks how StyleManager looks up styles by name and HintStyle's tooltip timings. A stored sheet
 * is found whatever the case of its name, and a built-in style is found before stored ones.
 * Unknown names change nothing, and a missing store is reported once by a box. The stored sheet is
 * kept compressed in the resources. Each case starts from a fresh HintStyle and no sheet, and main
 * makes one QuelpoApplication that all cases share.
 */
#include "shell/HintStyle.h"
#include "shell/QuelpoApplication.h"
#include "shell/StyleManager.h"
#include "support/DialogAnswerer.h"

#include <QHelpEvent>
#include <QResource>
#include <QTest>
#include <QToolTip>

// The style "Iceberg Classico", its lookup and the hint timings that every style carries.
class ShellStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void storedStyleFoundWithoutRegardToCase_data();
    void storedStyleFoundWithoutRegardToCase();
    void loadedStyleFoundBeforeStoredOnes();
    void unknownNameChangesNothing();
    void missingStyleReportedOnceAndLookStaysPlain();
    void styleStoredCompressed();
    void hintTimings();
};

void ShellStyleTest::init()
{
    // Every case starts from the plain look of a new program.
    QApplication::setStyle(new HintStyle);
    qApp->setStyleSheet(QString());
}

void ShellStyleTest::storedStyleFoundWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as written") << "Iceberg Classico";
    QTest::newRow("upper case") << "ICEBERG CLASSICO";
    QTest::newRow("lower case") << "iceberg classico";
}

void ShellStyleTest::storedStyleFoundWithoutRegardToCase()
{
    QFETCH(QString, name);
    QVERIFY(StyleManager().trySetStyle(name));
    QVERIFY(qApp->styleSheet().startsWith(QStringLiteral("/* style-name: Iceberg Classico */")));
    // A tab-bar rule shows that the sheet's body was loaded, not only its first line.
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("QTabBar::tab")));
    // The program's hint timing stays under the sheet.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay),
             HintStyle::kWakeUpDelayMs);
}

void ShellStyleTest::loadedStyleFoundBeforeStoredOnes()
{
    qApp->setStyleSheet(QStringLiteral("QWidget { }"));
    // "WINDOWS" matches the built-in "windows" style whatever its case, and that match wins over
    // any stored sheet.
    QVERIFY(StyleManager().trySetStyle(QStringLiteral("WINDOWS")));
    auto *style = qobject_cast<HintStyle *>(QApplication::style());
    QVERIFY(style);
    // The built-in style is wrapped in a HintStyle, so the program's hint timings survive the
    // switch.
    QCOMPARE(style->baseStyle()->name(), QStringLiteral("windows"));
    // Choosing a built-in style clears the sheet that was set just before.
    QVERIFY(qApp->styleSheet().isEmpty());
}

void ShellStyleTest::unknownNameChangesNothing()
{
    QStyle *before = QApplication::style();
    // Names must match in full: "Iceberg" is only a prefix, and an empty name fails too.
    QVERIFY(!StyleManager().trySetStyle(QStringLiteral("Iceberg")));
    QVERIFY(!StyleManager().trySetStyle(QString()));
    QCOMPARE(QApplication::style(), before);
    QVERIFY(qApp->styleSheet().isEmpty());
}

void ShellStyleTest::missingStyleReportedOnceAndLookStaysPlain()
{
    QStyle *before = QApplication::style();
    DialogAnswerer answer(DialogAnswerer::pressButton(QStringLiteral("&Close")));
    // setStyle, unlike trySetStyle, reports a failed lookup in a box.
    StyleManager(QStringLiteral(":/no-styles-here")).setStyle(QStringLiteral("Iceberg Classico"));
    QVERIFY(answer.answered());
    QCOMPARE(answer.count(), 1);
    const DialogAnswerer::Seen &seen = answer.seen();
    QCOMPARE(seen.caption, QStringLiteral("Error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QStringLiteral("Style 'Iceberg Classico' not found"));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("&Close")});
    // The failed lookup left both the style and the sheet as they were.
    QCOMPARE(QApplication::style(), before);
    QVERIFY(qApp->styleSheet().isEmpty());
}

void ShellStyleTest::styleStoredCompressed()
{
    const QResource sheet(QStringLiteral(":/styles/IcebergClassico.qss"));
    QVERIFY(sheet.isValid());
    QCOMPARE(sheet.compressionAlgorithm(), QResource::ZlibCompression);
    // The stored bytes are fewer than the sheet's own, so the compression actually saves space.
    QVERIFY(sheet.size() < sheet.uncompressedSize());
}

void ShellStyleTest::hintTimings()
{
    QVERIFY(StyleManager().trySetStyle(QStringLiteral("Iceberg Classico")));
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    QWidget window;
    window.resize(200, 100);
    auto *button = new QWidget(&window);
    button->setGeometry(10, 10, 80, 30);
    button->setToolTip(QStringLiteral("Próximo registro"));
    window.show();
    // The tooltip is placed relative to the shown window, so the test waits until that window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // What the application sends once the pointer has rested on the control.
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &rest);
    // Handling the event gives a control with no duration of its own the program's default
    // duration.
    QCOMPARE(button->toolTipDuration(), QuelpoApplication::kHintShownMs);
    // The tooltip appears only after events are processed, so the check retries until it does.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Próximo registro"));
    QToolTip::hideText();

    // A control that asks for its own duration keeps it.
    button->setToolTipDuration(800);
    QApplication::sendEvent(button, &rest);
    // A duration the control has already set is not overwritten.
    QCOMPARE(button->toolTipDuration(), 800);
    QToolTip::hideText();
}

int main(int argc, char *argv[])
{
    QuelpoApplication application(argc, argv);
    ShellStyleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_style.moc"
