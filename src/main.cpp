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
        std::fprintf(stderr,
                     "O Quelpo é um programa de janelas e precisa de uma tela gráfica, mas nenhuma foi\n"
                     "encontrada (nem DISPLAY nem WAYLAND_DISPLAY estão definidas).\n"
                     "Abra-o numa sessão gráfica ou, sem uma, numa tela virtual:\n"
                     "    xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    QuelpoApplication application(argc, argv);
    StartUp startUp(ConnectionSettings::fromEnvironment(), StyleManager(), std::cerr);
    return startUp.run();
}
