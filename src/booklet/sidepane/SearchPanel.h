#pragma once

#include "booklet/sidepane/TextSearch.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// The search panel above the outline: the search box, the four occurrence buttons, "Localizar
// texto" and the done button, and a menu of options. It only holds what the user chose; the
// preview runs the search.
class SearchPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 80;
    static constexpr char16_t kDefaultText[] = u"<Texto a localizar>";

    enum class State { Idle, Running, Active };
    enum class Occurrence { First, Prior, Next, Last };

    explicit SearchPanel(QWidget *parent = nullptr);

    textsearch::Query query() const;
    bool showAll() const;
    bool startsAtCurrentPage() const;

    // Running: "Cancelar"; active: "Pronto"; idle: the done button is off. The occurrence
    // buttons work only while something was found.
    void showState(State state, bool found);

    QLineEdit *searchBox() const { return m_box; }
    QToolButton *occurrenceButton(Occurrence which) const;
    QPushButton *searchButton() const { return m_search; }
    QPushButton *doneButton() const { return m_done; }
    QMenu *optionsMenu() const { return m_menu; }

Q_SIGNALS:
    void searchRequested();
    void doneClicked();
    void occurrenceRequested(SearchPanel::Occurrence which);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addOption(const QString &text, const char *objectName);
    void startSearch();

    QLineEdit *m_box = nullptr;
    QToolButton *m_occurrence[4] = {};
    QPushButton *m_search = nullptr;
    QPushButton *m_done = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_showAll = nullptr;
    QAction *m_caseSensitive = nullptr;
    QAction *m_wholeWords = nullptr;
    QAction *m_fromFirst = nullptr;
    QAction *m_fromCurrent = nullptr;
};
