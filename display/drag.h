// Owns the drag state (the held piece and where its sprite is shown); offers
// the left-button press, mouse move and release that move a user's piece,
// the pick-up and drop with their hit tests, and the sprite inversion.
// The turn flow decides whether the game's state allows a press or a release
// at all (auto-play off, the user to move); a mouse move checks for itself.
#pragma once
#include <cstdint>

extern int32_t held_slot;       // slot the held piece came from, -1 none
extern int32_t held_owner;      // owner of that slot at pick-up, -1 none
extern int32_t drag_x;          // where the sprite was last inverted (client pixels)
extern int32_t drag_y;
extern int32_t dragging;        // 1 from a pick-up to the next release
extern int32_t sprite_visible;  // 1 while the sprite is inverted at (drag_x, drag_y)

void drag_press(int32_t x, int32_t y);
void drag_move(int32_t x, int32_t y);
void drag_release(int32_t x, int32_t y);
int32_t pick_up_piece(int32_t x, int32_t y);
int32_t drop_piece(int32_t x, int32_t y);
// Inverts the sprite into the back buffer centred on (x, y); twice restores it.
void toggle_drag_sprite(int32_t x, int32_t y);
