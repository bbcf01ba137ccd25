// Owns the game state machine's variables: the state, whose dice are shown,
// the roll animation and the availability of Undo and Play Hand; offers the
// mouse and roll-timer handlers of the main window and the new game set-up.
#pragma once
#include <cstdint>

#include "rules/board.h"

enum {
    GS_NEW_GAME = 0,
    GS_USER_ROLL = 1,
    GS_USER_MOVE = 2,
    GS_COMPUTER_ROLL = 3,
    GS_COMPUTER_MOVE = 4,
    GS_GAME_OVER = 5,
};

extern int32_t game_state;
extern int32_t turn_side;  // SIDE_NONE, SIDE_USER or SIDE_COMPUTER: whose dice are shown and played
extern int32_t dice_rolling;
extern int32_t roll_frame;
extern int32_t undo_available;
extern int32_t play_hand_available;
extern int32_t undo_replay;

enum { TIMER_ROLL = 2200, ROLL_PERIOD_MS = 35, REPLAY_PERIOD_MS = 33 };

// Handlers called by the main window procedure; x and y are client pixels.
void right_button_down();
void start_user_roll();  // right-button release
void left_button_down(int32_t x, int32_t y);
void end_user_hand(int32_t x, int32_t y);  // left-button release
void roll_timer_tick();  // any timer id other than the two auto-play timers

void new_game();
void announce_player();
