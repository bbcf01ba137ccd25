// Owns the back buffer; offers rendering of the board into it and the
// paint handler that copies it to the window.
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
