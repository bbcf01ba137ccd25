// Placeholder bodies for the game commands until they land: they change nothing yet.
#include "control/game_commands.h"

void undo_move() {}
void play_hand_command() {}
void new_command() {}
void abort_game() {}
