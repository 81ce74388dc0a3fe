/*
 * Builds the preview toolbar's actions in display order and registers each one in a
 * command-to-action map, which the window reads back through action(). The zoom toggles sit in an
 * optionally exclusive group and the display toggles in an exclusive one. The zoom and page boxes
 * emit a value only when Enter is pressed and the text passes the box's rule. The show functions
 * only mirror the view's state into the controls; checking a toggle from code does not trigger its
 * command.
 */
#include "booklet/preview/PreviewToolBar.h"

#include "booklet/preview/PreviewIcons.h"
#include "booklet/preview/PreviewInput.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

namespace {

// Makes a fixed-width line edit with an object name; the caller adds it to the toolbar.
QLineEdit *box(const char *objectName, int width, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setFixedWidth(width);
    return edit;
}

// Email and SearchCriteria have no icon of their own, so they fall through to the Print icon;
// their buttons are hidden.
PreviewIcon iconOf(PreviewToolBar::Command command)
{
    using C = PreviewToolBar::Command;
    switch (command) {
    case C::Print: return PreviewIcon::Print;
    case C::TextSearch: return PreviewIcon::TextSearch;
    case C::WholePage: return PreviewIcon::WholePage;
    case C::PageWidth: return PreviewIcon::PageWidth;
    case C::ActualSize: return PreviewIcon::ActualSize;
    case C::FirstPage: return PreviewIcon::FirstPage;
    case C::PriorPage: return PreviewIcon::PriorPage;
    case C::NextPage: return PreviewIcon::NextPage;
    case C::LastPage: return PreviewIcon::LastPage;
    case C::SinglePage: return PreviewIcon::SinglePage;
    case C::Continuous: return PreviewIcon::Continuous;
    case C::TwoPage: return PreviewIcon::TwoPage;
    case C::ContinuousTwoPage: return PreviewIcon::ContinuousTwoPage;
    case C::Email:
    case C::SearchCriteria: break;
    }
    return PreviewIcon::Print;
}

} // namespace

PreviewToolBar::PreviewToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("previewToolBar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));

    addCommand(Command::Print, "printButton", QStringLiteral("Imprimir"), false);
    // The action is created but hidden, so action(Command::Email) still returns an action.
    addCommand(Command::Email, "emailButton", QStringLiteral("Email"), false)->setVisible(false);
    addSeparator();
    addCommand(Command::SearchCriteria, "searchCriteriaButton", QStringLiteral("Procurar"), false)->setVisible(false);
    QAction *textSearch = addCommand(Command::TextSearch, "textSearchToggle",
                                     QStringLiteral("Exibir a barra de busca de texto"), true);
    // The tooltip follows the toggle so that it names what the next click will do.
    connect(textSearch, &QAction::toggled, this, [textSearch](bool on) {
        textSearch->setToolTip(on ? QStringLiteral("Esconder a barra de busca de texto")
                                  : QStringLiteral("Exibir a barra de busca de texto"));
    });
    addSeparator();

    // At most one zoom toggle is on; none after a zoom typed or made with the zoom tool.
    m_zoomGroup = new QActionGroup(this);
    // ExclusiveOptional allows the state where no zoom toggle is checked, which showZoom sets for
    // a typed zoom.
    m_zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *zoom : {addCommand(Command::WholePage, "wholePageToggle", QStringLiteral("Página inteira"), true),
                          addCommand(Command::PageWidth, "pageWidthToggle", QStringLiteral("Largura da página"), true),
                          addCommand(Command::ActualSize, "actualSizeToggle", QStringLiteral("100 %"), true)})
        m_zoomGroup->addAction(zoom);
    m_zoomBox = box("zoomBox", 52, this);
    m_zoomBox->setAccessibleName(QStringLiteral("Zoom"));
    addWidget(m_zoomBox);
    connect(m_zoomBox, &QLineEdit::returnPressed, this, [this] {
        // Text that the box's rule rejects emits nothing and stays in the box as typed.
        if (const std::optional<int> zoom = previewinput::zoomFromBox(m_zoomBox->text()))
            Q_EMIT zoomTyped(*zoom);
    });
    addSeparator();

    addCommand(Command::FirstPage, "firstPageButton", QStringLiteral("Primeira página"), false);
    addCommand(Command::PriorPage, "priorPageButton", QStringLiteral("Página anterior"), false);
    m_pageBox = box("pageBox", 44, this);
    m_pageBox->setAccessibleName(QStringLiteral("Página"));
    addWidget(m_pageBox);
    connect(m_pageBox, &QLineEdit::returnPressed, this, [this] {
        if (const std::optional<int> page = previewinput::pageFromBox(m_pageBox->text()))
            Q_EMIT pageTyped(*page);
    });
    addCommand(Command::NextPage, "nextPageButton", QStringLiteral("Próxima página"), false);
    addCommand(Command::LastPage, "lastPageButton", QStringLiteral("Ultima página"), false);
    addSeparator();

    // Exactly one display toggle is on.
    auto *displays = new QActionGroup(this);
    for (QAction *display :
         {addCommand(Command::SinglePage, "singlePageToggle", QStringLiteral("Página única"), true),
          addCommand(Command::Continuous, "continuousToggle", QStringLiteral("Página contínua"), true),
          addCommand(Command::TwoPage, "twoPageToggle", QStringLiteral("Página dupla"), true),
          addCommand(Command::ContinuousTwoPage, "continuousTwoPageToggle",
                     QStringLiteral("Página contínua Página dupla"), true)})
        displays->addAction(display);
    addSeparator();

    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addWidget(m_closeButton);
    // The close button has no text until showProducing sets it, so the button starts in the
    // not-producing state.
    showProducing(false);
}

QAction *PreviewToolBar::addCommand(Command command, const char *objectName, const QString &hint, bool checkable)
{
    // The hint serves as both the action's text and its tooltip; checkable decides whether the
    // action is a toggle or a button.
    QAction *action = addAction(previewIcon(iconOf(command)), hint);
    action->setObjectName(QLatin1String(objectName));
    action->setToolTip(hint);
    action->setCheckable(checkable);
    m_actions.insert(command, action);
    return action;
}

void PreviewToolBar::showZoom(double percent, PageView::Fit fit)
{
    // The box shows the zoom rounded to a whole percent: 87.6 shows as "88%".
    m_zoomBox->setText(QString::number(std::lround(percent)) + u'%');
    QAction *on = nullptr;
    if (fit == PageView::Fit::WholePage)
        on = action(Command::WholePage);
    else if (fit == PageView::Fit::PageWidth)
        on = action(Command::PageWidth);
    else if (fit == PageView::Fit::ActualSize)
        on = action(Command::ActualSize);
    // Each toggle is compared with the chosen one, so all three end up unchecked when the fit
    // matches none of them.
    for (QAction *zoom : m_zoomGroup->actions())
        zoom->setChecked(zoom == on);
}

void PreviewToolBar::showPage(int page)
{
    m_pageBox->setText(QString::number(page));
}

void PreviewToolBar::showDisplay(PageView::Display display)
{
    using D = PageView::Display;
    // Any display other than the first three is shown as ContinuousTwoPage.
    const Command command = display == D::SinglePage    ? Command::SinglePage
                            : display == D::Continuous ? Command::Continuous
                            : display == D::TwoPage    ? Command::TwoPage
                                                       : Command::ContinuousTwoPage;
    action(command)->setChecked(true);
}

void PreviewToolBar::showProducing(bool producing)
{
    m_closeButton->setText(producing ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
}
