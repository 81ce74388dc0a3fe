#pragma once

#include <QObject>

class BookletReport;

// Answers a booklet's print requests, its output device being the screen: each request opens the
// modal preview, owned by the active window, and returns once it is closed; the preview's print
// command prints through the print dialog. A request while a preview is open (its pages being
// produced) does nothing.
class PrintPreviewer : public QObject
{
    Q_OBJECT

public:
    explicit PrintPreviewer(BookletReport &report, QObject *parent = nullptr);

private:
    void preview();

    BookletReport &m_report;
    bool m_open = false;
};
