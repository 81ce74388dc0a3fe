#include "installments/UpperCaseEdit.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

// Catches what does not come as a key press (pasting from the menu or the mouse, dropping, input
// methods). A text it changes replaces the box's text, which costs the undo history.
class CapitalsValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        input = UpperCaseEdit::toCapitals(input);
        return Acceptable;
    }
};

char32_t capitalOf(char32_t letter)
{
    // The micro sign's capital is the Greek capital mu, which WIN1252 has no place for.
    constexpr char32_t microSign = 0x00B5;
    return letter == microSign ? letter : QChar::toUpper(letter);
}

} // namespace

UpperCaseEdit::UpperCaseEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new CapitalsValidator(this));
}

QString UpperCaseEdit::toCapitals(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const char32_t capital = capitalOf(codePoint);
        // Only a capital of the same width keeps the text's length.
        if (capital != codePoint && QChar::requiresSurrogates(capital) == pair)
            result.append(QString::fromUcs4(&capital, 1));
        else
            result.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return result;
}

void UpperCaseEdit::keyPressEvent(QKeyEvent *event)
{
    const QString capitals = toCapitals(event->text());
    if (capitals == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), capitals,
                    event->isAutoRepeat(), quint16(event->count()));
    QLineEdit::keyPressEvent(&typed);
    event->setAccepted(typed.isAccepted());
}
