/*
 * Refuses, whole, any paste or drop that would make a box's text longer than its sized text field
 * allows. The guard is a child of the box and filters the box's own events: each way of inserting
 * works out the length the text would reach and passes it to refusal. A refusal shows the error
 * box and swallows the event, so the box never acts on it. The context menu is the box's standard
 * one, with its paste entry routed through the same check.
 */
#include "dbcontrols/PasteGuard.h"

#include "data/FieldDef.h"
#include "shell/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <memory>

PasteGuard::PasteGuard(QLineEdit &box, FieldOf field)
    : QObject(&box), m_box(box), m_field(std::move(field))
{
    box.installEventFilter(this);
}

QString PasteGuard::refusal(const FieldDef &field, qsizetype length)
{
    if (field.kind != FieldKind::String || field.size <= 0 || length <= field.size)
        return QString();
    return QStringLiteral("O campo %1 guarda no máximo %2 caracteres; com o texto inserido ficaria com %3. "
                          "Nada foi alterado.")
        .arg(field.name)
        .arg(field.size)
        .arg(length);
}

bool PasteGuard::fits(const QString &inserted, bool replacesSelection) const
{
    const FieldDef *field = m_field();
    if (!field || inserted.isEmpty())
        return true;
    // Example: a field of size 10 whose box holds 8 characters, 2 of them selected, takes a pasted
    // text of 3, since 6 + 3 = 9; with nothing selected the text would reach 11 and be refused.
    const qsizetype kept = m_box.text().size() - (replacesSelection ? m_box.selectedText().size() : 0);
    const QString message = refusal(*field, kept + inserted.size());
    if (message.isEmpty())
        return true;
    showErrorText(message);
    return false;
}

bool PasteGuard::pasteFits(bool fromSelection) const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return fits(clipboard->text(fromSelection ? QClipboard::Selection : QClipboard::Clipboard), true);
}

void PasteGuard::showContextMenu(const QPoint &globalPos)
{
    const std::unique_ptr<QMenu> menu(m_box.createStandardContextMenu());
    // The menu's paste goes through the same check as the paste keys.
    for (QAction *action : menu->actions()) {
        // The box names its paste entry with its own translation, followed by the shortcut.
        if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        // Cuts the entry's connection to the box's own paste, so only the checked paste below
        // runs.
        action->disconnect(&m_box);
        connect(action, &QAction::triggered, this, [this] {
            if (pasteFits(false))
                m_box.paste();
        });
    }
    menu->exec(globalPos);
}

bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    // While the box is being destroyed (it still loses the focus then) it is a line edit no more.
    if (qobject_cast<QLineEdit *>(watched) != &m_box || m_box.isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && !pasteFits(false)) {
            // Returning true stops the event here, so the box does not paste.
            event->accept();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        // X11 pastes the primary selection with the middle button.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
            && !fits(QGuiApplication::clipboard()->text(QClipboard::Selection), false)) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Text moved within the box itself keeps its length.
        const bool moveWithin = drop->source() == &m_box;
        if (!moveWithin && drop->mimeData()->hasText() && !fits(drop->mimeData()->text(), false)) {
            // The ignore action tells the drag's source that nothing was dropped.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        return false;
    }
    // Every context menu is shown here, not only those whose paste would be refused.
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        event->accept();
        return true;
    default:
        return false;
    }
}
