#pragma once

#include <QLineEdit>

class DataSet;
class DataSource;
class Field;

// A single-line box that shows and edits one field of a data set's current record.
//
// It shows the field's text and follows the record as it moves or changes. Changing the text
// (typing, Backspace, pasting, cutting) puts the record into editing first; on an empty list
// that starts a new record. The typed text goes into the field when the focus leaves the box,
// or earlier when a navigator is about to save or move the record (updateRecord()). Esc gives
// the box back the field's text.
//
// Whole-number fields are right-aligned and take only the digits and the signs + and - from
// the keyboard; text fields take at most their size in characters. Other kinds of field are
// not shown by this box.
class DBEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Raises DatabaseError when the data set has no field of that name.
    DBEdit(DataSource &source, const QString &fieldName, QWidget *parent = nullptr);

    DataSet &dataSet() const;
    Field &field() const { return m_field; }
    // The text was changed since the box last showed the field.
    bool isTextModified() const { return m_modified; }

    // Writes a changed text into the field: an empty whole-number box makes the field empty, one
    // that is not a whole number is refused with the conversion error, and the box keeps the
    // focus with its text selected so that the user can put it right.
    void updateRecord();
    // Shows the field's text again, dropping what was typed since, and selects it.
    void reset();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showFieldText();
    void textWasEdited();
    bool isWholeNumber() const;

    DataSource &m_source;
    Field &m_field;
    bool m_modified = false;
    // Set while the box itself starts editing, so that the record's signals do not replace the
    // text the user has just typed.
    bool m_keepText = false;
};
