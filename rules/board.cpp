// The two live boards.
#include "rules/board.h"

Board user_board;
Board computer_board;

void copy_board(const int32_t *src, int32_t *dst, const DiceState *dice_src, DiceState *dice_dst) {
    for (int32_t i = 0; i < BOARD_SIZE; i++) dst[i] = src[i];
    if (dice_src && dice_dst) *dice_dst = *dice_src;
}

int32_t *opponent_board(const int32_t *board) { return board == computer_board ? user_board : computer_board; }

int32_t board_side(const int32_t *board) { return board == computer_board ? SIDE_COMPUTER : SIDE_USER; }
