// Owns the game state machine's variables: the state, whose dice are shown,
// the roll animation and the availability of Undo and Play Hand.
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
