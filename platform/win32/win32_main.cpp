// The program's entry point on Windows: answers --help and --version, sets
// up the Win32 back end, then runs the game's main routine.
#include <cstdio>
#include <cstring>

#include "platform/entry.h"
#include "platform/win32/win32_backend.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace {

const char USAGE[] =
    "Usage: velmora [--help | --version]\n"
    "Backgammon for one person against the computer.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Any other argument is ignored. The settings are kept in velmora.cfg in the\n"
    "current folder when there is one there, else in %APPDATA%\\velmora\\velmora.cfg.\n";

// The first of --help or --version given decides; everything else is ignored.
int answer_option(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velmora %s\n", VELMORA_VERSION);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (answer_option(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
    win32_backend_start();
    return main_routine(GetModuleHandleW(nullptr), nullptr, "", SHOW_NORMAL);
}
