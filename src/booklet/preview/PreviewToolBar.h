#pragma once

#include "booklet/preview/PageView.h"

#include <QHash>
#include <QToolBar>

class QActionGroup;
class QLineEdit;
class QToolButton;

// The preview's toolbar: print, text search, the three zoom toggles and the zoom box, the page
// buttons round the page box, the four display toggles and the text button that cancels or
// closes. The e-mail and search-criteria buttons exist but never show, as no e-mail or search
// criteria are offered.
class PreviewToolBar : public QToolBar
{
    Q_OBJECT

public:
    enum class Command {
        Print,
        Email,
        SearchCriteria,
        TextSearch,
        WholePage,
        PageWidth,
        ActualSize,
        FirstPage,
        PriorPage,
        NextPage,
        LastPage,
        SinglePage,
        Continuous,
        TwoPage,
        ContinuousTwoPage,
    };

    explicit PreviewToolBar(QWidget *parent = nullptr);

    QAction *action(Command command) const { return m_actions.value(command); }
    QLineEdit *zoomBox() const { return m_zoomBox; }
    QLineEdit *pageBox() const { return m_pageBox; }
    QToolButton *closeButton() const { return m_closeButton; }

    // Shows the zoom in effect, and which zoom toggle is on (none for a typed zoom).
    void showZoom(double percent, PageView::Fit fit);
    void showPage(int page);
    void showDisplay(PageView::Display display);
    // "Cancelar" while pages are produced, "Fechar" otherwise.
    void showProducing(bool producing);

Q_SIGNALS:
    // A zoom or a page typed into its box and confirmed with Enter, read by the box's rule.
    void zoomTyped(int percent);
    void pageTyped(int page);

private:
    QAction *addCommand(Command command, const char *objectName, const QString &hint, bool checkable);

    QHash<Command, QAction *> m_actions;
    QActionGroup *m_zoomGroup = nullptr;
    QLineEdit *m_zoomBox = nullptr;
    QLineEdit *m_pageBox = nullptr;
    QToolButton *m_closeButton = nullptr;
};
