#include "shell/QuelpoApplication.h"

#include <QFont>

#include "shell/Dialogs.h"
#include "shell/FailureText.h"
#include "shell/HintStyle.h"

#include <QIcon>
#include <QWidget>

namespace {

// Qt shows a hint for as long as its text takes to read unless the control asks otherwise; the
// program asks for the same 2,500 ms everywhere.
void setHintDuration(QObject *receiver)
{
    for (auto *widget = qobject_cast<QWidget *>(receiver); widget;
         widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->toolTipDuration() < 0 && !widget->toolTip().isEmpty())
            widget->setToolTipDuration(QuelpoApplication::kHintShownMs);
    }
}

} // namespace

QuelpoApplication::QuelpoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(currentApplicationTitle());
    setApplicationVersion(QStringLiteral(QUELPO_VERSION));
    setOrganizationName(QStringLiteral("Brivana Raverodedu"));
    setDesktopFileName(QStringLiteral("quelpo"));
    setWindowIcon(programIcon());
    setStyle(new HintStyle);
    // Where Tahoma is missing, Liberation Sans stands in: its widths are close to Tahoma's, so
    // the fixed-width labels and buttons keep their whole texts, which fontconfig's usual
    // choice (DejaVu Sans, much wider) would cut off.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    // The window's font is also the program's: a style sheet rule that matches a control gives
    // it the application's font, not its parent's.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
}

QIcon QuelpoApplication::programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/quelpo-%1.png").arg(size), QSize(size, size));
    return icon;
}

bool QuelpoApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        setHintDuration(receiver);
    QString failureText;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        // The box runs an event loop of its own: show it once the failure is left behind.
        failureText = errorBoxText(failure);
    }
    showErrorText(failureText);
    return true;
}
