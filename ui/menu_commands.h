// Offers the option commands of the Options and Level menus and the colour
// commands of the Colors menu; the option variables live in ui/options.h.
#pragma once
#include <cstdint>

// Commands 125, 127, 128, 129, 131, 142, 143, 144; any other: nothing.
void option_command(int32_t command);
// Commands 2001-2016, 3001-3016, ... 9001-9016: set that colour role (the
// piece roles push their older colours one ring in) and redraw the board.
void colour_command(int32_t command);
