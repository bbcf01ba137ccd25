// Owns the main window and the program-wide handles of the shell (instance,
// window, icons, window rectangle, creation count); offers the main routine's
// steps, the main window procedure, the status title and the fatal-error exit.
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

enum { DEFAULT_LEFT = 10, DEFAULT_TOP = 10, DEFAULT_RIGHT = 360, DEFAULT_BOTTOM = 340 };
enum { MIN_TRACK_WIDTH = 300, MIN_TRACK_HEIGHT = 310 };
enum { FATAL_TEXT_SIZE = 180 };

extern const char MAIN_CLASS_NAME[];  // "VelmoraWClass"
extern const char PROGRAM_TITLE[];    // "Velmora"
extern const char END_SESSION_QUESTION[];

// What fatal_error throws; the main routine catches it around window
// creation and around each dispatch, then runs its loop to the quit message.
struct FatalErrorExit {
    int32_t code;  // the last-error code that was reported
};

uint16_t register_main_class(void *instance);
int32_t create_main_window(void *instance, void *previous_instance, int32_t show_mode);
intptr_t main_window_proc(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam);

void set_title(const char *text);
// Shows "ERROR: %s (code %d)", posts the quit message and abandons the
// calling handler: control returns to the main routine's message loop.
[[noreturn]] void fatal_error(const char *message);
