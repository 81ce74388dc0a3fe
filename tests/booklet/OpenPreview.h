/*
 * Opens a PreviewWindow over a MemoryBooklet's report. The booklet member is declared before the
 * window, so the booklet and its report exist when the window's constructor receives the report.
 * The helpers reach the window's tool bar, page view, production and page status label.
 */
#pragma once

#include "MemoryBooklet.h"

#include "booklet/preview/PageProduction.h"
#include "booklet/preview/PageView.h"
#include "booklet/preview/PreviewToolBar.h"
#include "booklet/preview/PreviewWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// A preview of `rows` installments, shown and producing; not modal, so that a dialog answerer
// sees only the dialogs over it.
struct OpenPreview
{
    explicit OpenPreview(int rows) : booklet(rows), window(*booklet.report, nullptr)
    {
        window.setModal(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    PreviewToolBar &toolBar() { return *window.toolBar(); }
    PageView &view() { return *window.pageView(); }
    PageProduction &production() { return window.production(); }
    QAction *command(PreviewToolBar::Command c) { return toolBar().action(c); }
    QString status() const { return window.pageStatus()->text(); }
    void typeInto(QLineEdit *box, const QString &text)
    {
        // Selecting all first makes the typed text replace the box's content; Return then commits
        // it.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QStringList checkedZoomToggles()
    {
        // Object names of the checked zoom commands, in the fixed order WholePage, PageWidth,
        // ActualSize; empty when none is checked.
        QStringList on;
        for (PreviewToolBar::Command c : {PreviewToolBar::Command::WholePage, PreviewToolBar::Command::PageWidth, PreviewToolBar::Command::ActualSize})
            if (command(c)->isChecked())
                on << command(c)->objectName();
        return on;
    }
    // Waits until production has come to rest.
    bool settled()
    {
        // Requiring a produced page keeps the moment before production starts from passing as
        // rest; returns false after 20 seconds without rest.
        return QTest::qWaitFor([this] { return production().producedCount() > 0 && !production().isProducing(); },
                               20000);
    }

    MemoryBooklet booklet;
    PreviewWindow window;
};

