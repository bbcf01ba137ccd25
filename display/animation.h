// Owns nothing of its own; offers the animation frame of the drag sprite and
// the animated move of one piece between two slots, which committed moves
// use. Without a display the slots are still kept up to date and nothing is
// drawn.
#pragma once
#include <cstdint>

// Pause of each half of a frame, in ms.
enum { FRAME_PAUSE_SLOW_MS = 6, FRAME_PAUSE_FAST_MS = 4 };
// The landing tone of a committed move.
enum { LANDING_TONE_USER_HZ = 1100, LANDING_TONE_COMPUTER_HZ = 2100, LANDING_TONE_MS = 10 };

// anim_speed limited to 0..60, so that a damaged value still lets every
// animation end.
int32_t animation_speed();
// One frame: the sprite shown at (x, y), then the board as it was.
void flash_sprite(int32_t x, int32_t y);
// Moves one piece of side between the screen slots of two of that side's
// board indices, with animation. Changes only the slots, never the boards.
void animate_piece(int32_t from, int32_t to, int32_t side);
