// The invariants every position of a game keeps, for the tools and tests
// that play many games: each side has its 15 pieces and no negative count,
// and no point is held by both sides.
#pragma once
#include <cstdint>

#include "rules/board.h"

inline bool sound_board(const int32_t *board) {
    int32_t total = 0;
    for (int32_t i = BAR; i <= OFF; i++) {
        if (board[i] < 0) return false;
        total += board[i];
    }
    return total == PIECES_PER_SIDE;
}

// The two sides' boards, each in its own frame: point p of one side is
// point 25 - p of the other.
inline bool sound_position(const int32_t *mover, const int32_t *opp) {
    if (!sound_board(mover) || !sound_board(opp)) return false;
    for (int32_t p = 1; p <= 24; p++)
        if (mover[p] > 0 && opp[25 - p] > 0) return false;
    return true;
}
