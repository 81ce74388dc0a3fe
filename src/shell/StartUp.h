#pragma once

#include "data/ConnectionSettings.h"
#include "shell/StyleManager.h"

#include <iosfwd>

// Start-up once the application object exists: the style "Iceberg Classico", the main window, the
// event loop. When the main window cannot be created no window is shown: an "Application Error"
// box and the same text on `errors` report the failure, and the exit code is 1.
class StartUp
{
public:
    static constexpr auto kStyleName = "Iceberg Classico";

    StartUp(ConnectionSettings settings, StyleManager styles, std::ostream &errors);

    // Runs the program to its end and returns its exit code: 0 once the window is closed.
    int run();

private:
    void reportFailure(const QString &text);

    ConnectionSettings m_settings;
    StyleManager m_styles;
    std::ostream &m_errors;
};
