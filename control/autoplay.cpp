// The auto-play state variables.
#include "control/autoplay.h"

int32_t autoplay_on = 0;
int32_t autoplay_tick = 0;
int32_t autoplay_busy = 0;
int32_t auto_roll_frame = 0;
