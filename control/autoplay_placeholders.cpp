// Placeholder bodies for auto-play until it lands: its commands and timer
// ticks change nothing yet.
#include "control/autoplay.h"

void autoplay_command() {}
void cancel_auto_command() {}
void autoplay_timer_tick() {}
void auto_roll_tick() {}
void autoplay_step() {}
void stop_autoplay() {}
