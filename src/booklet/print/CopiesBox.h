#pragma once

#include <QSpinBox>

// The print dialog's number of copies: at most three characters, stepped between 1 and 999 by
// its arrows. The user may type anything that fits; on leaving the box (or on Enter) a text that
// is not a number of copies becomes "1".
class CopiesBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit CopiesBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void fixup(QString &text) const override;
};
