// The program's entry point: answers --help and --version, brings up Qt,
// then runs the game's main routine. Qt scales the window to the screen
// (QT_SCALE_FACTOR or the screen's density); the board is drawn at the
// screen's full pixel density all the same (see backend_pixel_ratio).
#include <QApplication>

#include <cstdio>

#include "platform/command_line.h"
#include "platform/entry.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif
#ifndef VELMORA_APP_ID
#define VELMORA_APP_ID "velmora"
#endif

int main(int argc, char **argv) {
    if (answer_command_line(argc, argv, VELMORA_VERSION,
                            "$XDG_CONFIG_HOME/velmora/velmora.cfg (~/.config/velmora/velmora.cfg).\n"))
        return std::fflush(stdout) == 0 ? 0 : 1;
    // The game reads no command line; Qt sees only the program's name.
    int qt_argc = argc > 0 ? 1 : 0;
    QApplication application(qt_argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // Ties the window to the installed desktop entry (its icon and name in docks).
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
    qt_backend_start();
    return main_routine(&application, nullptr, "", SHOW_NORMAL);
}
