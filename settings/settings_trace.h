// Counts of the placeholder settings calls, read by the shell's tests until
// the settings file lands (its tests then look at the file instead).
#pragma once
#include <cstdint>

extern int32_t load_settings_calls;
extern int32_t save_settings_calls;
