#pragma once

#include "booklet/report/BookletReport.h"
#include "data/BookletDatabase.h"
#include "installments/GenerationTab.h"

#include <QWidget>

// The generation tab on a page of its own over a fresh attachment to the test's database, with
// the booklet it prints. The page stands in for the main window's first tab and is shown, so
// that keys, clicks and painting work as on screen.
struct GenerationTabFixture
{
    explicit GenerationTabFixture(const ConnectionSettings &settings)
        : database(settings), booklet(database.DSParcelas(), database.DSClientes()),
          tab(new GenerationTab(page, database, booklet))
    {
        page.setObjectName(QStringLiteral("TabSheet1"));
        page.resize(849, 597);
        page.show();
    }

    // Declared in the order that lets the page's controls go before the data they show.
    BookletDatabase database;
    BookletReport booklet;
    QWidget page;
    GenerationTab *tab;
};
