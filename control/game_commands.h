// Offers the game commands of the Game menu: Undo, Play Hand and New, and
// abort_game, which abandons the game in progress without a score.
#pragma once
#include <cstdint>

void undo_move();          // menu 138 "Undo"
void play_hand_command();  // menu 141 "Play Hand"
void new_command();        // menu 103 "New"
void abort_game();
