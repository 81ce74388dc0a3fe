/*
 * Builds the search panel's widgets and passes the user's actions on as signals: Enter in the box
 * or "Localizar texto" emit searchRequested, the done button emits doneClicked, and each
 * occurrence button emits occurrenceRequested with its own Occurrence. The options live in a menu
 * opened from the panel's context menu and are read back through query(), showAll() and
 * startsAtCurrentPage(). "Localizar texto" turns off once a search starts and on again when the
 * text is edited, an option is triggered, or showState reports Idle.
 */
#include "booklet/sidepane/SearchPanel.h"

#include <QActionGroup>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

SearchPanel::SearchPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("searchPanel"));
    setFixedHeight(kHeight);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);

    // The box starts with kDefaultText, and query() returns that text as it stands until the user
    // edits it.
    m_box = new QLineEdit(QString::fromUtf16(kDefaultText), this);
    m_box->setObjectName(QStringLiteral("searchBox"));
    m_box->setToolTip(QStringLiteral("Digite o texto a ser localizado"));
    // eventFilter watches the box so that its text is selected whenever it gains focus.
    m_box->installEventFilter(this);
    rows->addWidget(m_box);

    auto *occurrences = new QHBoxLayout;
    occurrences->setSpacing(2);
    // The table lists the buttons in Occurrence order, so int(which) runs 0 to 3 and indexes the
    // four slots of m_occurrence.
    const struct
    {
        Occurrence which;
        const char *name;
        const char16_t *hint;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {Occurrence::First, "firstOccurrence", u"Localizar primeira", QStyle::SP_MediaSkipBackward},
        {Occurrence::Prior, "priorOccurrence", u"Localizar anterior", QStyle::SP_MediaSeekBackward},
        {Occurrence::Next, "nextOccurrence", u"Localizar próxima", QStyle::SP_MediaSeekForward},
        {Occurrence::Last, "lastOccurrence", u"Localizar última", QStyle::SP_MediaSkipForward},
    };
    for (const auto &button : buttons) {
        auto *tool = new QToolButton(this);
        tool->setObjectName(QLatin1String(button.name));
        tool->setToolTip(QString::fromUtf16(button.hint));
        tool->setIcon(style()->standardIcon(button.icon));
        tool->setAutoRaise(true);
        // Captured by value: each lambda keeps its own Occurrence after the constructor's table is
        // gone.
        const Occurrence which = button.which;
        connect(tool, &QToolButton::clicked, this, [this, which] { Q_EMIT occurrenceRequested(which); });
        m_occurrence[int(which)] = tool;
        occurrences->addWidget(tool);
    }
    occurrences->addStretch(1);
    rows->addLayout(occurrences);

    auto *commands = new QHBoxLayout;
    commands->setSpacing(4);
    m_search = new QPushButton(QStringLiteral("Localizar texto"), this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setToolTip(QStringLiteral("Localizar texto no relatório"));
    m_search->setAutoDefault(false);
    m_done = new QPushButton(QStringLiteral("Pronto"), this);
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setToolTip(QStringLiteral("Limpar a consulta"));
    m_done->setAutoDefault(false);
    // Wide enough for "Cancelar" too, so that the row does not move when the caption changes.
    m_done->setMinimumWidth(std::max(m_done->sizeHint().width(),
                                     m_done->fontMetrics().horizontalAdvance(QStringLiteral("Cancelar")) + 24));
    commands->addWidget(m_search);
    commands->addWidget(m_done);
    commands->addStretch(1);
    rows->addLayout(commands);

    connect(m_box, &QLineEdit::returnPressed, this, &SearchPanel::startSearch);
    // textEdited fires only for the user's edits, so only those re-enable the search button.
    connect(m_box, &QLineEdit::textEdited, this, [this] { m_search->setEnabled(true); });
    connect(m_search, &QPushButton::clicked, this, &SearchPanel::startSearch);
    connect(m_done, &QPushButton::clicked, this, &SearchPanel::doneClicked);

    // Created after m_search, because addOption's actions refer to both the menu and the search
    // button.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("searchOptionsMenu"));
    m_showAll = addOption(QStringLiteral("Exibir tudo"), "showAllOption");
    m_caseSensitive = addOption(QStringLiteral("Distinguir maiúsc./minúsc."), "caseSensitiveOption");
    m_wholeWords = addOption(QStringLiteral("Palavras inteiras"), "wholeWordsOption");
    m_menu->addSeparator();
    // A QActionGroup is exclusive by default, so only one start page can be checked; the first
    // page is the initial choice.
    auto *start = new QActionGroup(this);
    m_fromFirst = addOption(QStringLiteral("Iniciar busca na primeira página"), "fromFirstPageOption");
    m_fromCurrent = addOption(QStringLiteral("Iniciar busca na página atual"), "fromCurrentPageOption");
    start->addAction(m_fromFirst);
    start->addAction(m_fromCurrent);
    m_fromFirst->setChecked(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(mapToGlobal(at)); });

    // Starts idle: the occurrence buttons and the done button are off, the search button on.
    showState(State::Idle, false);
}

QAction *SearchPanel::addOption(const QString &text, const char *objectName)
{
    QAction *option = m_menu->addAction(text);
    option->setObjectName(QLatin1String(objectName));
    option->setCheckable(true);
    // Any option change, the start page included, lets the same text be searched again under the
    // new options.
    connect(option, &QAction::triggered, this, [this] { m_search->setEnabled(true); });
    return option;
}

textsearch::Query SearchPanel::query() const
{
    return {m_box->text(), m_caseSensitive->isChecked(), m_wholeWords->isChecked()};
}

bool SearchPanel::showAll() const
{
    return m_showAll->isChecked();
}

bool SearchPanel::startsAtCurrentPage() const
{
    return m_fromCurrent->isChecked();
}

QToolButton *SearchPanel::occurrenceButton(Occurrence which) const
{
    return m_occurrence[int(which)];
}

void SearchPanel::startSearch()
{
    // Stays off until the text or an option changes or the panel returns to Idle, so the same
    // search is not requested twice in a row.
    m_search->setEnabled(false);
    Q_EMIT searchRequested();
}

void SearchPanel::showState(State state, bool found)
{
    // An occurrence button needs both a search running or active and something found.
    for (QToolButton *button : m_occurrence)
        button->setEnabled(state != State::Idle && found);
    m_done->setEnabled(state != State::Idle);
    m_done->setText(state == State::Running ? QStringLiteral("Cancelar") : QStringLiteral("Pronto"));
    if (state == State::Idle)
        m_search->setEnabled(true);
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Selected after the click that gave the focus has placed the cursor.
    if (watched == m_box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_box, &QLineEdit::selectAll);
    // The event is never consumed here, so the box still takes its focus as usual.
    return QWidget::eventFilter(watched, event);
}
