/*
 * Keeps a one-column tree in step with an OutlineShape: "Principal" sits at the top level with the
 * page nodes as its children, and the blank entry and "...mais..." follow it as top-level items
 * while `more` is set. Each item carries its target number in kTargetRole, and a click turns that
 * number into pageChosen or moreChosen.
 */
#include "booklet/sidepane/OutlineTree.h"

#include <algorithm>

namespace {

// What a node refers to: a page from 1, or one of the trailing entries.
constexpr int kTargetRole = Qt::UserRole;
// The empty entry's target: it is neither above zero nor kMoreEntry, so a click on it emits
// nothing.
constexpr int kBlankEntry = 0;
constexpr int kMoreEntry = -1;

QTreeWidgetItem *entry(const QString &caption, int target)
{
    auto *item = new QTreeWidgetItem(QStringList{caption});
    item->setData(0, kTargetRole, target);
    return item;
}

} // namespace

OutlineTree::OutlineTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("outlineTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // "Principal" targets page 1, and so does its first child "Página 1".
    m_report = entry(QStringLiteral("Principal"), 1);
    addTopLevelItem(m_report);
    m_report->setExpanded(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const int target = item->data(0, kTargetRole).toInt();
        if (target == kMoreEntry)
            Q_EMIT moreChosen();
        else if (target > 0)
            Q_EMIT pageChosen(target);
    });
}

void OutlineTree::setShape(const panerules::OutlineShape &shape)
{
    // An unchanged shape returns at once and touches no item.
    if (shape == m_shape)
        return;
    // A negative count is taken as zero. Nodes are trimmed from the end and appended from
    // childCount() + 1, so going from 3 to 5 nodes adds "Página 4" and "Página 5" and keeps the
    // first three items as they are.
    const int nodes = std::max(0, shape.pageNodes);
    while (m_report->childCount() > nodes)
        delete m_report->takeChild(m_report->childCount() - 1);
    QList<QTreeWidgetItem *> added;
    for (int page = m_report->childCount() + 1; page <= nodes; ++page)
        added.append(entry(QStringLiteral("Página %1").arg(page), page));
    m_report->addChildren(added);
    // The two trailing entries are made and deleted together, so m_blank and m_more are either
    // both set or both null.
    if (shape.more && !m_more) {
        m_blank = entry(QString(), kBlankEntry);
        m_more = entry(QStringLiteral("...mais..."), kMoreEntry);
        addTopLevelItems({m_blank, m_more});
    } else if (!shape.more && m_more) {
        delete m_blank;
        delete m_more;
        m_blank = m_more = nullptr;
    }
    m_shape = shape;
}

QTreeWidgetItem *OutlineTree::pageNode(int page) const
{
    return page >= 1 && page <= m_report->childCount() ? m_report->child(page - 1) : nullptr;
}

void OutlineTree::followPage(int page)
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    // "Principal" counts as page 1 here, since it targets 1. A selection with any other target,
    // the blank entry's 0 included, is cleared; a selected node of this page stays and stops the
    // scrolling.
    if (!selected.isEmpty() && selected.first()->data(0, kTargetRole).toInt() != page)
        clearSelection();
    if (!selectedItems().isEmpty())
        return;
    if (QTreeWidgetItem *node = pageNode(page))
        scrollToItem(node, QAbstractItemView::PositionAtTop);
}
