#include "dbcontrols/DBGridEditor.h"

#include <QApplication>
#include <QKeyEvent>

DBGridEditor::DBGridEditor(KeyHandler gridKeys, QWidget *parent)
    : QLineEdit(parent), m_gridKeys(std::move(gridKeys))
{
    // A cell editor sits inside the cell's lines: no frame, no padding, whatever the style says.
    setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { border: none; border-radius: 0px; padding: 0px; }"));
}

bool DBGridEditor::event(QEvent *event)
{
    // Tab would move the focus out of the editor before keyPressEvent sees it; in a grid it
    // moves between cells.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_gridKeys(key)) {
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void DBGridEditor::keyPressEvent(QKeyEvent *event)
{
    if (m_gridKeys(event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() >= 32 && m_filter) {
        for (const QChar c : text) {
            if (!m_filter(c)) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}
