// Owns the layout of the off-screen strip: where the drag sprite and the two
// rows of die faces (row 0 black dice, row 1 white dice) lie; offers their
// painting and the copy of two faces onto the board in the side's colours.
#pragma once
#include <cstdint>

#include "platform/types.h"

extern Point dice_rows[2];
extern Point sprite_origin;

void render_offscreen_strip();
void draw_die_face(int32_t face, int32_t left, int32_t top, int32_t white);
void show_dice(int32_t value1, int32_t value2, int32_t show);
