#pragma once

#include <QComboBox>
#include <QVariant>
#include <functional>

class DataSet;
class DataSource;
class DBLookupPopup;

// A drop-down list that picks a record of a list data source by its key and shows its name.
//
// The box holds a key value, empty or whatever was set, which need not match any record; it
// shows the list field of the record whose key field equals it, or nothing when none does. The
// text is looked up only when the key value changes. The list's current record follows the
// choice: setting a key value saves or drops a pending change of the list's current record,
// then moves it to the matching record; a failure on the way is not reported and only leaves
// the text empty. While the list is open its current record follows the highlight.
//
// Keys while the list is closed: Up and Down choose the record before or after the chosen one
// (the first when none is chosen); a typed character extends an incremental search that chooses
// the first record whose name starts with the text typed, ignoring case (a pause of more than
// 2,000 ms starts a new search, and it holds at most 32 characters); Backspace and Esc clear
// the search; Alt+Down and Alt+Up open the list. A click on the box opens it too.
//
// The open list starts on the chosen record with the records around it, and reads more of a
// long list as it is scrolled or walked, so that opening it costs the same for any length.
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT

public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    static constexpr qint64 kSearchRestartMs = 2000;
    static constexpr int kSearchMaxLength = 32;

    // Raises DatabaseError when the list has no field of either name.
    DBLookupComboBox(DataSource &listSource, const QString &keyField, const QString &listField,
                     QWidget *parent = nullptr);

    DataSet &listDataSet() const;

    QVariant keyValue() const { return m_keyValue; }
    // Chooses the record whose key equals `value`; nothing at all happens when it already is the
    // key value.
    void setKeyValue(const QVariant &value);
    // The list field of the chosen record, as looked up when it was chosen.
    QString text() const { return m_text; }

    // Rows of the open list at most (empty rows fill it when the list has no record at all).
    int dropDownRows() const { return m_dropDownRows; }
    void setDropDownRows(int rows);

    bool isListOpen() const;
    QString searchText() const { return m_searchText; }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void keyValueChanged(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QVariant keyAt(int index) const;
    QString nameAt(int index) const;
    void openList();
    QStringList namesOf(int from, int to) const;
    void showHeldNames();
    void readBeforeList();
    void readAfterList();
    void step(int delta);
    void search(const QString &typed);
    bool takeSearchKey(QKeyEvent *event);
    void moveList(int index);
    void listHighlightMoved(int index);
    void listChosen(int index);
    void listDismissed();

    DataSource &m_source;
    int m_keyField;
    int m_listField;
    DBLookupPopup *m_popup;
    QVariant m_keyValue;
    QString m_text;
    int m_dropDownRows = 7;
    QString m_searchText;
    qint64 m_lastTyped = 0;
    Clock m_clock;
};
