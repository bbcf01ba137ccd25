// Owns the sixteen colour-swatch bitmaps shared by the eight colour popups;
// offers building the Colors menu at run time (swatches painted, popups
// appended, the Game, Options and Level handles fetched) and its two helpers.
#pragma once
#include <cstdint>

#include "platform/types.h"

enum { COLOUR_CMD_BASE = 2001, COLOUR_ROLE_COUNT = 8, COLOURS_PER_ROLE = 16, COLOUR_CMD_STRIDE = 1000 };

extern Bitmap *colour_swatches[COLOURS_PER_ROLE];
extern const char *const COLOUR_POPUP_TEXTS[COLOUR_ROLE_COUNT];  // "BackGround" ... "Pen Color"

// Paints the swatches framed in pen_colour, appends "Colors" to the main
// window's menu bar and fetches game_menu, options_menu and level_menu.
// Any platform failure ends the program through fatal_error.
void build_colour_menu();
// Appends count popups with their texts, a separator after all but the last.
void append_popups(Menu *menu, int32_t count, Menu *const *popups, const char *const *texts);
// Appends count bitmap items with commands first_command + i in two columns:
// the second column starts at item count / 2 (column-break flag), and a
// separator follows every item except the last of each column.
void append_colour_items(Menu *menu, int32_t count, Bitmap *const *bitmaps, int32_t first_command);
