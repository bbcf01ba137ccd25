// Offers the settings file velmora.cfg: reading it into the window rectangle,
// the colour roles and the options, and writing them back.
#pragma once
#include <cstdint>

void load_settings();
void save_settings();
