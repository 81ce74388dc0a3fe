#include "data/ConnectionSettings.h"
#include "shell/QuelpoApplication.h"
#include "shell/StartUp.h"
#include "shell/StyleManager.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

// Qt would abort with a terse message of its own when it finds no display to open a window on.
bool displayAvailable()
{
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("Quelpo is a desktop program and needs a graphical display, but none was found\n"
                   "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it from a desktop session, or without one under a virtual display:\n"
                   "    xvfb-run -a quelpo\n",
                   stderr);
        return 1;
    }
    QuelpoApplication application(argc, argv);
    StartUp startUp(ConnectionSettings::fromEnvironment(), StyleManager(), std::cerr);
    return startUp.run();
}
