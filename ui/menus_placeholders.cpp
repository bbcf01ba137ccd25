// Placeholder bodies for the menus until they land: no Colors menu, no check
// marks, and the option and colour commands change nothing yet.
#include "ui/menus.h"

Menu *game_menu = nullptr;
Menu *options_menu = nullptr;
Menu *level_menu = nullptr;
Menu *colours_menu = nullptr;

void build_colour_menu() {}
void update_menu_checks(Menu *) {}
void option_command(int32_t) {}
void colour_command(int32_t) {}
