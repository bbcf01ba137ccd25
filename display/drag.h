// Owns the drag state; offers the left-button press, mouse move and
// release actions that move a user's piece with the mouse.
#pragma once
#include <cstdint>

extern int32_t held_slot;
extern int32_t held_owner;
extern int32_t drag_x;
extern int32_t drag_y;
extern int32_t dragging;
extern int32_t sprite_visible;

void drag_press(int32_t x, int32_t y);
void drag_move(int32_t x, int32_t y);
void drag_release(int32_t x, int32_t y);
int32_t pick_up_piece(int32_t x, int32_t y);
int32_t drop_piece(int32_t x, int32_t y);
void toggle_drag_sprite(int32_t x, int32_t y);
void flash_sprite(int32_t x, int32_t y);
