// The program's main routine, defined by the game code (control/) and
// called by a back end's entry point once the toolkit is up.
#pragma once
#include <cstdint>

int32_t main_routine(void *instance, void *previous_instance, const char *command_line, int32_t show_mode);
