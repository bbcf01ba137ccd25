// Owns the scores; offers the two questions the turn flow keeps asking:
// can this side still move, and is the game over (which also scores it).
#pragma once
#include <cstdint>

extern int32_t user_score;
extern int32_t computer_score;

int32_t has_legal_move(int32_t *board);
int32_t check_game_over();
