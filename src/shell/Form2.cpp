#include "shell/Form2.h"

#include "clients/ClientsTab.h"
#include "installments/GenerationTab.h"
#include "shell/Dialogs.h"
#include "shell/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Tahoma at a given character height in pixels; fontconfig stands in a metric-alike where it
// is missing.
QFont tahoma(int pixelHeight)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelHeight);
    return font;
}

QWidget *addPage(QTabWidget *pageControl, const char *objectName, const QString &caption)
{
    auto *page = new QWidget(pageControl);
    page->setObjectName(QLatin1String(objectName));
    pageControl->addTab(page, caption);
    return page;
}

} // namespace

Form2::Form2(const ConnectionSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_database(settings),
      m_ppReport1(m_database.DSParcelas(), m_database.DSClientes()),
      m_previewer(m_ppReport1),
      m_waitPointer(m_database.FDConexao())
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Geração de Carne - by Brivana Raverodedu"));
    // 8 points at 96 dots per inch; every control inherits it except the about tab's labels.
    setFont(tahoma(11));
    resize(kClientSize);
    buildPages();
}

Form2::~Form2()
{
    // The controls go before the data objects they show, which are members and would otherwise
    // outlive them only until ~QWidget deletes the children. The tab bar and the first page are
    // filtered here, and go on sending events while the tab control is half destroyed: stop
    // filtering first, so that eventFilter never asks a dying tab control for its tab bar.
    m_pageControl->tabBar()->removeEventFilter(this);
    m_tabSheet1->removeEventFilter(this);
    delete m_pageControl;
}

void Form2::buildPages()
{
    m_pageControl = new QTabWidget(this);
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl->setGeometry(16, 24, 857, 625);
    m_tabSheet1 = addPage(m_pageControl, "TabSheet1", QStringLiteral("Geração de Quelpo"));
    m_tabSheet2 = addPage(m_pageControl, "TabSheet2", QStringLiteral("Cadastro de Clientes"));
    m_tabSheet3 = addPage(m_pageControl, "TabSheet3", QStringLiteral("About"));
    m_pageControl->setCurrentWidget(m_tabSheet1);
    // Screen readers name the tab control after the tab in front.
    const auto nameAfterCurrentTab = [this] {
        m_pageControl->setAccessibleName(m_pageControl->tabText(m_pageControl->currentIndex()));
    };
    nameAfterCurrentTab();
    connect(m_pageControl, &QTabWidget::currentChanged, this, nameAfterCurrentTab);
    m_tabSheet1->installEventFilter(this);
    m_pageControl->tabBar()->installEventFilter(this);
    auto *generation = new GenerationTab(*m_tabSheet1, m_database, m_ppReport1);
    connect(this, &Form2::TabSheet1Show, generation, &GenerationTab::TabSheet1Show);
    new ClientsTab(*m_tabSheet2, m_database.DSClientes());
    buildAboutTab();
    addTabSwitchKeys();
}

void Form2::buildAboutTab()
{
    auto *name = new QLabel(QStringLiteral("Brivana Raverodedu"), m_tabSheet3);
    name->setObjectName(QStringLiteral("Label16"));
    name->setFont(tahoma(29));
    name->move(40, 64);
    name->adjustSize();

    // Plain text, not a link: clicking it does nothing.
    auto *address = new QLabel(QStringLiteral("www.brivana.com.br"), m_tabSheet3);
    address->setObjectName(QStringLiteral("Label17"));
    address->setTextFormat(Qt::PlainText);
    address->setTextInteractionFlags(Qt::NoTextInteraction);
    address->setFont(tahoma(27));
    address->move(40, 120);
    address->adjustSize();

    // The logo fills its box exactly, proportions not kept.
    auto *logo = new QLabel(m_tabSheet3);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(QPixmap(QStringLiteral(":/logo/brivana.png")));
    logo->setScaledContents(true);
    logo->setGeometry(40, 200, 193, 201);
}

void Form2::addTabSwitchKeys()
{
    // Shortcuts rather than QTabWidget's own key handling, so that a control inside a page that
    // takes Ctrl+Tab for itself cannot keep the user on the page. Both directions wrap around.
    const auto step = [this](int by) {
        if (!focusLeavesCurrentPage())
            return;
        const int count = m_pageControl->count();
        m_pageControl->setCurrentIndex((m_pageControl->currentIndex() + by + count) % count);
    };
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), m_pageControl);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [step] { step(1); });
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), m_pageControl);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, [step] { step(-1); });
}

// Leaving a page first takes the focus out of it, as a click elsewhere would: a box whose text
// cannot go into its field says why and keeps the focus, and then the page stays where it is.
bool Form2::focusLeavesCurrentPage()
{
    QWidget *focused = focusWidget();
    if (!focused || !m_pageControl->currentWidget()->isAncestorOf(focused))
        return true;
    m_pageControl->tabBar()->setFocus(Qt::OtherFocusReason);
    return focusWidget() != focused;
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageControl->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const int tab = m_pageControl->tabBar()->tabAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && tab >= 0 && tab != m_pageControl->currentIndex()
            && !focusLeavesCurrentPage())
            return true;
    }
    // A page becoming visible gets a show event of Qt's own making; restoring the minimised window
    // sends spontaneous ones, which are not a switch to the tab.
    if (watched == m_tabSheet1 && event->type() == QEvent::Show && !event->spontaneous())
        runAction([this] { Q_EMIT TabSheet1Show(); });
    return QWidget::eventFilter(watched, event);
}

void Form2::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        // Until the window manager has framed the window its outer size is its client size.
        const QRect desktop = screen()->virtualGeometry();
        move(centredWindowPosition(desktop, frameGeometry().size()));
    }
    QWidget::showEvent(event);
}
