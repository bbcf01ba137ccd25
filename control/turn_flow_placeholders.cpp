// Placeholder bodies for the turn flow's handlers until the turn flow lands:
// mouse input and roll ticks change nothing yet.
#include "control/turn_flow.h"

void right_button_down() {}
void start_user_roll() {}
void left_button_down(int32_t, int32_t) {}
void end_user_hand(int32_t, int32_t) {}
void roll_timer_tick() {}
void new_game() {}
void announce_player() {}
