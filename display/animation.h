// Owns the drag state; offers the piece animation that committed moves use.
#pragma once
#include <cstdint>

// Moves one piece of side between the screen slots of two of that side's
// board indices, with animation. Changes only the slots, never the boards.
void animate_piece(int32_t from, int32_t to, int32_t side);
