// The program's entry point: brings up Qt, then runs the game's main routine.
#include <QApplication>

#include "platform/entry.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"

int main(int argc, char **argv) {
    // The board is drawn in device pixels: one window pixel is one screen pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The game reads no command line; Qt sees only the program's name.
    int qt_argc = argc > 0 ? 1 : 0;
    QApplication application(qt_argc, argv);
    qt_backend_start();
    return main_routine(&application, nullptr, "", SHOW_NORMAL);
}
