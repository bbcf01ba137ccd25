// Placeholder bodies for the shell until it lands.
#include <cstdlib>

#include "control/shell.h"

void *program_instance = nullptr;
Window *main_window = nullptr;
Icon *info_icon = nullptr;
Icon *question_icon = nullptr;
int32_t create_count = 0;
WindowRectangle window_rect = {10, 10, 360, 340};

void set_title(const char *) {}
void fatal_error(const char *) { std::abort(); }
