// Owns the back buffer (the client area plus an off-screen strip below it)
// and each slot's next_y; offers rendering of the board into the back
// buffer, repainting of single slots and pieces, and the paint handler.
// Every drawing function draws nothing while no display exists (memory_dc null).
#pragma once
#include <cstdint>

#include "platform/types.h"

extern Bitmap *back_buffer;
extern int32_t strip_height;

void create_backbuffer();
void render_board();
void refresh_board();
void draw_slot(int32_t slot, int32_t show);
void draw_piece(int32_t x, int32_t y, int32_t outer, int32_t second, int32_t third, int32_t pen);
void paint_window();
