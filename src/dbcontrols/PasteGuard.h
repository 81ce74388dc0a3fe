#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
struct FieldDef;

// Keeps text that does not fit out of a box bound to a sized text field. A box's own maximum
// length stops typing at the field's size, but it would also cut a pasted or dropped text to
// fit, silently; this filter refuses such a paste or drop whole instead, with an error box that
// names the field and its size, and leaves the box as it was. It watches every way text comes
// in at once: the paste keys, the context menu's paste, a drop and a middle-button click.
class PasteGuard : public QObject
{
    Q_OBJECT

public:
    // `field` gives the field the box edits at the moment (a grid's editor changes columns);
    // fields other than sized texts are let through.
    using FieldOf = std::function<const FieldDef *()>;

    PasteGuard(QLineEdit &box, FieldOf field);

    // The refusal of a text that would be `length` characters long in a field, or an empty text
    // when it fits.
    static QString refusal(const FieldDef &field, qsizetype length);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when `inserted`, put in place of the selection (or added, for a drop), fits.
    bool fits(const QString &inserted, bool replacesSelection) const;
    bool pasteFits(bool fromSelection) const;
    void showContextMenu(const QPoint &globalPos);

    QLineEdit &m_box;
    FieldOf m_field;
};
