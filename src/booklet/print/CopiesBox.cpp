#include "booklet/print/CopiesBox.h"

#include <QLineEdit>

namespace {

constexpr int kMaxCopies = 999;
constexpr int kMaxCharacters = 3;

} // namespace

CopiesBox::CopiesBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(1, kMaxCopies);
    setValue(1);
    lineEdit()->setMaxLength(kMaxCharacters);
}

QValidator::State CopiesBox::validate(QString &text, int &position) const
{
    Q_UNUSED(position);
    if (text.size() > kMaxCharacters)
        return QValidator::Invalid;
    // Any other text may stand while the user types; fixup() settles it on leaving.
    bool isNumber = false;
    const int copies = text.toInt(&isNumber);
    return isNumber && copies >= 1 && copies <= kMaxCopies ? QValidator::Acceptable : QValidator::Intermediate;
}

void CopiesBox::fixup(QString &text) const
{
    // "0" or "-5" copies would print nothing at all: they go back to one copy like any other
    // text that is no number of copies.
    text = QStringLiteral("1");
}
