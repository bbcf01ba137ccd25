// Owns the auto-play state (running flag, tick count, busy guard, roll frame);
// offers the Auto-Play and Cancel Auto commands, the two auto-play timer
// handlers, one automatic step and stop_autoplay.
#pragma once
#include <cstdint>

enum { TIMER_AUTOPLAY = 2201, TIMER_AUTO_ROLL = 2202, AUTOPLAY_PERIOD_MS = 571, AUTO_ROLL_PERIOD_MS = 35 };
enum { AUTO_ROLL_FRAMES = 10, AUTOPLAY_NEW_GAME_WAIT_MS = 300 };

extern int32_t autoplay_on;      // auto-play is running
extern int32_t autoplay_tick;    // TIMER_AUTOPLAY ticks since start-up; never reset
extern int32_t autoplay_busy;    // autoplay_step is running
extern int32_t auto_roll_frame;  // TIMER_AUTO_ROLL ticks of the running roll

extern const char AUTOPLAY_BLINK_TITLE[];   // "Playing"
extern const char AUTOPLAY_BLANK_TITLE[];   // seven blanks

void autoplay_command();     // menu 105 "Auto-Play"
void cancel_auto_command();  // menu 2300 "Cancel Auto"
void autoplay_timer_tick();  // TIMER_AUTOPLAY: blink the iconic title, then one step
void auto_roll_tick();       // TIMER_AUTO_ROLL: nine shown rolls, the tenth tick ends the roll
// One step of the automatic game; a step already running makes it a no-op.
void autoplay_step();
// Ends auto-play: timers stopped, the Cancel Auto item back to "Auto-play",
// the game left in GS_GAME_OVER, unscored.
void stop_autoplay();
