// Owns the two live boards and the side numbers; offers board copies.
// A Board is 28 int32 counts in its own side's direction of travel:
// 0 the bar, 1..24 the points (entry on 1..6, home 19..24), 25 borne off,
// 26 moves made this game, 27 hit pressure.
#pragma once
#include <cstdint>

#include "rules/dice.h"

enum { SIDE_NONE = 0, SIDE_USER = 1, SIDE_COMPUTER = 2 };

enum {
    BAR = 0,
    OFF = 25,
    MOVES_MADE = 26,
    HIT_PRESSURE = 27,
    BOARD_SIZE = 28,
    PIECES_PER_SIDE = 15,
};

typedef int32_t Board[BOARD_SIZE];

extern Board user_board;      // side 1, the human player
extern Board computer_board;  // side 2

// Copies all 28 entries of src into dst; when both dice records are given,
// also copies the whole DiceState from dice_src to dice_dst.
void copy_board(const int32_t *src, int32_t *dst, const DiceState *dice_src, DiceState *dice_dst);

// The opponent of a live board: user_board for computer_board and the
// reverse; any other address is treated as the user's.
int32_t *opponent_board(const int32_t *board);

// SIDE_USER for user_board, SIDE_COMPUTER for computer_board.
int32_t board_side(const int32_t *board);
