#pragma once

#include <QApplication>

// The program's application object. Creating it names the program after its file, gives every
// window the program icon and turns hints on (500 ms to show, 2,500 ms shown). A failure that
// escapes the handling of any event (a button, a key, a tab switch) stops that action and is shown
// in the error box; the program goes on.
class QuelpoApplication : public QApplication
{
    Q_OBJECT

public:
    static constexpr int kHintShownMs = 2500;

    QuelpoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The program icon: a green chalkboard, 16 to 128 pixels square.
    static QIcon programIcon();
};
