// Owns the main window and the program-wide handles of the shell; offers
// the status title and the fatal-error exit that every subsystem uses.
#pragma once
#include <cstdint>

#include "platform/types.h"

extern void *program_instance;
extern Window *main_window;
extern Icon *info_icon;
extern Icon *question_icon;
extern int32_t create_count;

struct WindowRectangle {
    int32_t left, top, right, bottom;
};
extern WindowRectangle window_rect;  // outer rectangle, screen pixels; default 10, 10, 360, 340

void set_title(const char *text);
// Shows "ERROR: %s (code %d)", posts the quit message and abandons the
// calling handler: control returns to the main routine's message loop.
[[noreturn]] void fatal_error(const char *message);
