// Owns the menu options that the rest of the program reads.
#pragma once
#include <cstdint>

enum { ANIM_SPEED_MAX = 60, ANIM_SPEED_STEP = 4 };

extern int32_t sound_on;             // tones sound (default 0)
extern int32_t anim_speed;           // 0..60 in steps of 4; larger is faster (default 0)
extern int32_t continuous_autoplay;  // auto-play starts a new game after each game (default 0)
extern int32_t save_on_exit;         // settings saved when the program ends (default 1)
extern int32_t play_level;           // 0, 1 or 2; shown and saved only (default 0)
