// Placeholder bodies for the settings file until it lands: nothing is read or
// written; the calls are counted so that tests can see when they happen.
#include "settings/settings.h"
#include "settings/settings_trace.h"

int32_t load_settings_calls = 0;
int32_t save_settings_calls = 0;

void load_settings() { load_settings_calls++; }
void save_settings() { save_settings_calls++; }
