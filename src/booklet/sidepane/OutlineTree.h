#pragma once

#include "booklet/sidepane/PaneRules.h"

#include <QTreeWidget>

// The outline "Esboço": "Principal" (page 1) with one node "Página N" per page, and while pages
// remain an empty entry and "...mais..." after it.
class OutlineTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit OutlineTree(QWidget *parent = nullptr);

    // Adds or removes page nodes and the trailing entries to match `shape`; "Principal" keeps
    // whether it is expanded.
    void setShape(const panerules::OutlineShape &shape);
    panerules::OutlineShape shape() const { return m_shape; }

    // The displayed page became `page`: a selected node of another page loses its selection,
    // and without a selection the page's node scrolls to the top.
    void followPage(int page);

    QTreeWidgetItem *pageNode(int page) const;

Q_SIGNALS:
    void pageChosen(int page);
    // "...mais..." was clicked.
    void moreChosen();

private:
    QTreeWidgetItem *m_report = nullptr;
    QTreeWidgetItem *m_blank = nullptr;
    QTreeWidgetItem *m_more = nullptr;
    panerules::OutlineShape m_shape;
};
