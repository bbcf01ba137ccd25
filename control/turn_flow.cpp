// The turn flow's variables. The handlers that drive them come with the
// turn-flow work; until then the rules and the search read and write these.
#include "control/turn_flow.h"

int32_t game_state = GS_NEW_GAME;
int32_t turn_side = SIDE_NONE;
int32_t dice_rolling = 0;
int32_t roll_frame = 0;
int32_t undo_available = 0;
int32_t play_hand_available = 0;
int32_t undo_replay = 0;
