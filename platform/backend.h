// What a back end gives the platform core, and what the core offers back
// ends. Game code never includes this file. Two back ends implement it:
// platform/qt (a real window) and platform/test (no display, virtual clock,
// scripted input). The core owns all window state, the queue, the timers,
// the menu models and the pixels; a back end only shows them and feeds input.
#pragma once
#include <cstdint>

#include "platform/messages.h"
#include "platform/types.h"

// ---- implemented by each back end ----

uint64_t backend_now();  // clock in ms
// Blocks until input has been queued with core_queue_input or the clock
// reaches deadline (UINT64_MAX: no deadline). The test back end advances
// its virtual clock instead of waiting.
void backend_wait(uint64_t deadline);
void backend_sleep(uint32_t ms);
void backend_beep(uint32_t frequency, uint32_t ms);

enum {
    CHANGE_TITLE = 1,
    CHANGE_SHOW = 2,      // shown, minimised or restored
    CHANGE_MENU = 4,      // the menu model or its states changed
    CHANGE_ENABLED = 8,
    CHANGE_POSITION = 16,
    CHANGE_CURSOR = 32,   // cursor shape or display count
    CHANGE_CAPTURE = 64,
    CHANGE_CONTROLS = 128,  // a dialog control's text
};
void backend_window_created(Window *window);
void backend_window_destroyed(Window *window);
void backend_window_changed(Window *window, uint32_t what);
// Pixels of the window's surface in rect changed and should reach the screen.
void backend_present(Window *window, const Rect *rect);

int32_t backend_screen_width();
int32_t backend_screen_height();
int32_t backend_mouse_present();
Colour backend_system_colour(int32_t which);
// Size of the frame around the client area: outer = client grown by these.
void backend_frame_margins(Window *window, Rect *margins);
