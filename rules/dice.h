// Owns the dice: the live DiceState, the trial record of the move under
// test, the two rolled dice and the program-wide random generator.
#pragma once
#include <cstdint>

struct DiceState {
    int32_t pips_left;     // pips still to be played
    int32_t die1;          // first die still available; after a double, its value
    int32_t die2;          // second die still available; 0 after a double
    int16_t doubles_mark;  // 4 after a double, -1 after a non-double, 0 cleared
};

enum { DOUBLES_MARK_DOUBLE = 4, DOUBLES_MARK_SINGLE = -1 };

// A die draw that finds no value 1..6 gives up after this many redraws.
enum { ROLL_REDRAW_LIMIT = 1000 };

extern DiceState current_dice;  // the dice of the side to move
extern DiceState trial_dice;    // the dice as they would stand after the move under test
extern int32_t rolled_die1;     // the dice as rolled and shown, 1..6, 0 after clear_dice
extern int32_t rolled_die2;
extern uint32_t random_state;   // generator state, 1 at start-up

void random_seed(uint32_t seed);
int32_t random_next();  // 0..32767

void roll_dice();   // new rolled dice, then load_dice()
void load_dice();   // current_dice from rolled_die1 / rolled_die2
void clear_dice();  // rolled dice and current_dice all to 0
