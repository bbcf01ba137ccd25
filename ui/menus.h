// Owns the menu handles kept after the Colors menu is built (Game, Options,
// Level, Colors) and the swatch bitmaps; offers building the Colors menu, the
// check marks on opening, and the option and colour commands.
#pragma once
#include <cstdint>

#include "platform/types.h"

enum { COLOUR_CMD_BASE = 2001, COLOUR_ROLE_COUNT = 8, COLOURS_PER_ROLE = 16 };

extern Menu *game_menu;
extern Menu *options_menu;
extern Menu *level_menu;
extern Menu *colours_menu;

void build_colour_menu();
void update_menu_checks(Menu *menu);
// Commands 125, 127, 128, 129, 131, 142, 143, 144.
void option_command(int32_t command);
// Commands 2001-2016, 3001-3016, ... 9001-9016.
void colour_command(int32_t command);
