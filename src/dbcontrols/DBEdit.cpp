#include "dbcontrols/DBEdit.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/DatabaseError.h"
#include "dbcontrols/PasteGuard.h"
#include "regional/IntegerText.h"
#include "shell/Dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

Field &boundField(DataSource &source, const QString &fieldName)
{
    Field &field = source.dataSet().fieldByName(fieldName);
    if (field.kind() != FieldKind::Integer && field.kind() != FieldKind::String)
        throw DatabaseError(QStringLiteral("Field '%1' cannot be shown in an edit box").arg(field.name()));
    return field;
}

// The characters a whole-number field takes from the keyboard.
bool isWholeNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}

} // namespace

DBEdit::DBEdit(DataSource &source, const QString &fieldName, QWidget *parent)
    : QLineEdit(parent), m_source(source), m_field(boundField(source, fieldName))
{
    if (isWholeNumber())
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (m_field.def().size > 0)
        setMaxLength(m_field.def().size);
    new PasteGuard(*this, [this] { return &m_field.def(); });

    DataSet &data = dataSet();
    connect(&data, &DataSet::currentRowChanged, this, &DBEdit::showFieldText);
    connect(&data, &DataSet::rowsReset, this, &DBEdit::showFieldText);
    connect(&data, &DataSet::fieldChanged, this, [this](int index) {
        if (index < 0 || index == m_field.index())
            showFieldText();
    });
    connect(this, &QLineEdit::textEdited, this, &DBEdit::textWasEdited);
    showFieldText();
}

DataSet &DBEdit::dataSet() const
{
    return m_source.dataSet();
}

bool DBEdit::isWholeNumber() const
{
    return m_field.kind() == FieldKind::Integer;
}

void DBEdit::showFieldText()
{
    if (m_keepText)
        return;
    const QVariant value = m_field.value();
    if (!value.isValid())
        setText(QString());
    else if (isWholeNumber())
        setText(QString::number(value.toInt()));
    else
        setText(value.toString());
    m_modified = false;
}

void DBEdit::textWasEdited()
{
    DataSet &data = dataSet();
    if (!data.isEditing()) {
        // A closed data set has no record to change.
        if (!data.isActive()) {
            showFieldText();
            QApplication::beep();
            return;
        }
        // On an empty list this starts a new record, whose signals would otherwise blank the box.
        const QScopedValueRollback keep(m_keepText, true);
        data.edit();
    }
    m_modified = true;
}

void DBEdit::updateRecord()
{
    if (!m_modified)
        return;
    try {
        if (isWholeNumber()) {
            const auto number = regional::readFieldInteger(text(), m_field.name());
            m_field.setValue(number ? QVariant(*number) : QVariant());
        } else {
            m_field.setValue(text());
        }
    } catch (...) {
        selectAll();
        setFocus();
        throw;
    }
    m_modified = false;
}

void DBEdit::reset()
{
    showFieldText();
    selectAll();
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reset();
        event->accept();
        return;
    }
    // Keys held with Ctrl are shortcuts (Ctrl+V pastes), not characters typed into the box.
    const QString typed = event->text();
    const bool typesText = !typed.isEmpty() && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (isWholeNumber() && typesText && !std::all_of(typed.begin(), typed.end(), isWholeNumberCharacter)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus for a moment does not leave the box; closing the
    // window does not either, and so drops what was typed, unsaved.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    runAction([this] { updateRecord(); });
}
