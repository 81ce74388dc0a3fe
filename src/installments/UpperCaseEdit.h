#pragma once

#include <QLineEdit>

// A single-line box whose letters are all capitals: every letter typed, pasted or dropped is
// turned to its capital at once, accented letters too ("ç" becomes "Ç"), with the cursor where it
// would have been. Each letter is mapped on its own, so the text keeps its length; a letter with
// no single capital ("ß") or whose capital the database's code page cannot hold (the micro sign)
// stays as it is. Text set by the program is taken as it is.
class UpperCaseEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit UpperCaseEdit(QWidget *parent = nullptr);

    // `text` with each letter turned to its capital under the rule above.
    static QString toCapitals(const QString &text);

protected:
    // Typed letters become capitals before the box takes them, so that typing keeps the undo
    // history; every other way in goes through the box's validator.
    void keyPressEvent(QKeyEvent *event) override;
};
