#include "dbcontrols/DBNavigator.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "dbcontrols/DBEdit.h"
#include "dbcontrols/NavigatorIconEngine.h"
#include "shell/Dialogs.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QToolButton>

namespace {

const char *const kButtonNames[DBNavigator::kButtonCount] = {
    "nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert",
    "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh",
};

} // namespace

DBNavigator::DBNavigator(DataSource &source, QWidget *parent)
    : QWidget(parent), m_source(source)
{
    for (int i = 0; i < kButtonCount; ++i) {
        const auto which = Button(i);
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(kButtonNames[i]));
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(new NavigatorIconEngine(which)));
        button->setIconSize(QSize(24, 24));
        connect(button, &QToolButton::clicked, this, [this, which] {
            runAction([this, which] { act(which); });
        });
        m_buttons[size_t(i)] = button;
    }
    setFocusPolicy(Qt::NoFocus);

    DataSet &data = dataSet();
    connect(&data, &DataSet::stateChanged, this, &DBNavigator::updateButtons);
    connect(&data, &DataSet::currentRowChanged, this, &DBNavigator::updateButtons);
    connect(&data, &DataSet::rowsReset, this, &DBNavigator::updateButtons);
    updateButtons();
}

QAbstractButton *DBNavigator::button(Button which) const
{
    return m_buttons[size_t(which)];
}

void DBNavigator::setHints(const QStringList &hints)
{
    // The hint is also the picture's name for screen readers.
    for (int i = 0; i < kButtonCount; ++i) {
        m_buttons[size_t(i)]->setToolTip(hints.value(i));
        m_buttons[size_t(i)]->setAccessibleName(hints.value(i));
    }
}

DataSet &DBNavigator::dataSet() const
{
    return m_source.dataSet();
}

void DBNavigator::resizeEvent(QResizeEvent *event)
{
    // The buttons share the width evenly and take the full height.
    const int width = event->size().width();
    const int height = event->size().height();
    for (int i = 0; i < kButtonCount; ++i) {
        const int left = i * width / kButtonCount;
        const int right = (i + 1) * width / kButtonCount;
        m_buttons[size_t(i)]->setGeometry(left, 0, right - left, height);
    }
    QWidget::resizeEvent(event);
}

void DBNavigator::act(Button which)
{
    DataSet &data = dataSet();
    if (!data.isActive())
        return;
    // Also after a failure, and after first() and last(), which announce the new row before they
    // set the beginning and end flags.
    const auto upToDate = qScopeGuard([this] { updateButtons(); });
    switch (which) {
    case Button::First:
        takeInTypedText(false);
        data.first();
        break;
    case Button::Prior:
        takeInTypedText(false);
        data.prior();
        break;
    case Button::Next:
        takeInTypedText(false);
        data.next();
        break;
    case Button::Last:
        takeInTypedText(false);
        data.last();
        break;
    case Button::Insert:
        takeInTypedText(false);
        data.insert();
        break;
    case Button::Delete:
        if (confirm(QStringLiteral("Delete record?")))
            data.remove();
        break;
    case Button::Edit:
        data.edit();
        break;
    case Button::Post:
        takeInTypedText(true);
        data.post();
        break;
    case Button::Cancel:
        data.cancel();
        break;
    case Button::Refresh:
        takeInTypedText(false);
        data.refresh();
        break;
    }
}

// Saving, and moving, inserting and re-reading, which save a changed record first, take in the
// text of the box being typed into, as the box itself would when left.
void DBNavigator::takeInTypedText(bool saving)
{
    DataSet &data = dataSet();
    // The window's focus widget, not the application's: a click on a button of an inactive
    // window can come before the window is active again, and the box typed into has no
    // application focus then.
    auto *edit = qobject_cast<DBEdit *>(window()->focusWidget());
    if (edit && &edit->dataSet() == &data)
        edit->updateRecord();
    if (data.isEditing() && (saving || data.isModified()))
        focusMissingRequiredField();
}

// The save names the first required field without a value; its box gets the focus so that the
// user can type the value straight away.
void DBNavigator::focusMissingRequiredField()
{
    DataSet &data = dataSet();
    for (int i = 0; i < data.fieldCount(); ++i) {
        const Field &field = data.field(i);
        if (!field.def().required || !field.isNull())
            continue;
        const QList<DBEdit *> edits = window()->findChildren<DBEdit *>();
        for (DBEdit *edit : edits) {
            if (&edit->field() == &field && edit->isVisible()) {
                edit->setFocus();
                return;
            }
        }
        return;
    }
}

void DBNavigator::updateButtons()
{
    const DataSet &data = dataSet();
    const bool active = data.isActive();
    const bool editing = data.isEditing();
    const auto enable = [this](Button which, bool enabled) {
        m_buttons[size_t(which)]->setEnabled(enabled);
    };
    enable(Button::First, active && !data.bof());
    enable(Button::Prior, active && !data.bof());
    enable(Button::Next, active && !data.eof());
    enable(Button::Last, active && !data.eof());
    enable(Button::Insert, active);
    enable(Button::Delete, active && !data.isEmpty());
    enable(Button::Edit, active && !editing);
    enable(Button::Post, active && editing);
    enable(Button::Cancel, active && editing);
    enable(Button::Refresh, active);
}
