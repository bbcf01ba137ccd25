// The dice: the roll, with its limited redraws, and the dice still to play.
#include "rules/dice.h"

DiceState current_dice = {0, 0, 0, 0};
DiceState trial_dice = {0, 0, 0, 0};
int32_t rolled_die1 = 1;
int32_t rolled_die2 = 1;

// Draws 3-bit values from the given bit position until one is 0..5, at most
// 1 + ROLL_REDRAW_LIMIT draws; the last value stands when none fits.
static int32_t draw_die(int32_t shift) {
    int32_t v = (random_next() >> shift) & 7;
    for (int32_t tries = 0; v > 5 && tries < ROLL_REDRAW_LIMIT; tries++) {
        v = (random_next() >> shift) & 7;
    }
    return v;
}

void roll_dice() {
    int32_t first = draw_die(2);
    int32_t second = draw_die(3);
    rolled_die1 = first + 1;
    rolled_die2 = second + 1;
    if (rolled_die1 > 6 || rolled_die2 > 6) {
        rolled_die1 = 1;
        rolled_die2 = 1;
    }
    load_dice();
}

void load_dice() {
    if (rolled_die1 == rolled_die2) {
        current_dice.pips_left = 4 * rolled_die1;
        current_dice.die1 = rolled_die1;
        current_dice.die2 = 0;
        current_dice.doubles_mark = DOUBLES_MARK_DOUBLE;
    } else {
        current_dice.pips_left = rolled_die1 + rolled_die2;
        current_dice.die1 = rolled_die1;
        current_dice.die2 = rolled_die2;
        current_dice.doubles_mark = DOUBLES_MARK_SINGLE;
    }
}

void clear_dice() {
    rolled_die1 = 0;
    rolled_die2 = 0;
    current_dice = DiceState{0, 0, 0, 0};
}
