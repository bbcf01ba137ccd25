// Owns the dice: the live DiceState, the trial record of the move under
// test and the two rolled dice; offers the roll, drawn from the program-wide
// generator (rules/random.h), and loading and clearing the dice.
#pragma once
#include <cstdint>

#include "rules/random.h"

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

void roll_dice();   // new rolled dice, then load_dice()
void load_dice();   // current_dice from rolled_die1 / rolled_die2
void clear_dice();  // rolled dice and current_dice all to 0
