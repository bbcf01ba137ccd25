// The program's entry point on Windows: answers --help and --version, sets
// up the Win32 back end, then runs the game's main routine.
#include <cstdio>

#include "platform/command_line.h"
#include "platform/entry.h"
#include "platform/win32/win32_backend.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

int main(int argc, char **argv) {
    if (answer_command_line(argc, argv, VELMORA_VERSION, "%APPDATA%\\velmora\\velmora.cfg.\n"))
        return std::fflush(stdout) == 0 ? 0 : 1;
    win32_backend_start();
    return main_routine(GetModuleHandleW(nullptr), nullptr, "", SHOW_NORMAL);
}
