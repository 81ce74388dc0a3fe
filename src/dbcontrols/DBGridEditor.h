#pragma once

#include <QLineEdit>
#include <functional>

// The in-place editor of a grid cell. It takes only the characters its cell accepts (a refused
// one is dropped with a beep) and hands the keys that act on the grid (moving between cells and
// rows, inserting, deleting, Esc) back to the grid before doing anything with them itself.
class DBGridEditor : public QLineEdit
{
    Q_OBJECT

public:
    using KeyHandler = std::function<bool(QKeyEvent *event)>;
    using CharacterFilter = std::function<bool(QChar c)>;

    // `gridKeys` is offered every key first and returns true when the grid took it.
    explicit DBGridEditor(KeyHandler gridKeys, QWidget *parent = nullptr);

    void setCharacterFilter(CharacterFilter filter) { m_filter = std::move(filter); }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    KeyHandler m_gridKeys;
    CharacterFilter m_filter;
};
