// Owns nothing of its own; offers play_hand, which plays all the dice in
// current_dice for one side with the move search, for real: counted,
// animated and with sound.
#pragma once
#include <cstdint>

// board is user_board or computer_board. On return current_dice holds what
// is left: pips_left 0 when all was played, the unplayable rest when the
// side got stuck, and all zero when the search found nothing to play.
void play_hand(int32_t *board);
