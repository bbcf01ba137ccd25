// Owns the fanfare's notes; offers the fanfare, played when the window is
// minimised and when continuous auto-play finishes a game.
#pragma once
#include <cstdint>

enum { FANFARE_LENGTH = 15, FANFARE_FIRST_MS = 20 };

extern const int32_t FANFARE_NOTES[FANFARE_LENGTH];  // hertz, ended by 0

// Plays the notes for 20, 19, ... 7 ms each, blocking; nothing while sound is off.
void play_fanfare();
