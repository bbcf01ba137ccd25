// Owns the auto-play state (running flag, tick count, busy guard, roll frame);
// offers the Auto-Play and Cancel Auto commands, the two auto-play timer
// handlers and stop_autoplay.
#pragma once
#include <cstdint>

enum { TIMER_AUTOPLAY = 2201, TIMER_AUTO_ROLL = 2202, AUTOPLAY_PERIOD_MS = 571, AUTO_ROLL_PERIOD_MS = 35 };

extern int32_t autoplay_on;      // auto-play is running
extern int32_t autoplay_tick;    // TIMER_AUTOPLAY ticks since start-up
extern int32_t autoplay_busy;    // autoplay_step is running
extern int32_t auto_roll_frame;  // TIMER_AUTO_ROLL ticks of the running roll

void autoplay_command();     // menu 105 "Auto-Play"
void cancel_auto_command();  // menu 2300 "Cancel Auto"
void autoplay_timer_tick();  // TIMER_AUTOPLAY
void auto_roll_tick();       // TIMER_AUTO_ROLL
void autoplay_step();
void stop_autoplay();
