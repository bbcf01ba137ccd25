/*
 * Checks the random number generator, the dice rolled from it, and the routines that load, clear
 * and copy the dice state. A roll draws from the generator, leaves two values in rolled_die1 and
 * rolled_die2, and fills current_dice from them. These are globals that outlive a test, so each
 * test that uses them first seeds the generator or sets the dice itself.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rules/board.h"
#include "rules/dice.h"

// The generator's first outputs from the start state 1 and from a seed.
TEST(RandomGenerator, SequenceFromKnownStates) {
    random_seed(1);
    EXPECT_EQ(random_next(), 41);
    EXPECT_EQ(random_next(), 18467);
    EXPECT_EQ(random_next(), 6334);
    random_seed(12345);
    // Recomputes the sequence independently: the unsigned state wraps modulo 2^32 and only bits
    // 16-30 are output, so the full state must be carried between steps.
    uint32_t state = 12345;
    for (int i = 0; i < 100; i++) {
        state = state * 214013u + 2531011u;
        ASSERT_EQ(random_next(), int32_t((state >> 16) & 0x7FFF));
    }
}

// The first rolls after seeding, worked out by hand from the generator and
// the bit fields each die reads (bits 2-4 and 3-5 of a draw, 6 and 7 redrawn).
TEST(RollDice, SequenceForSeed) {
    struct {
        uint32_t seed;
        // For seed 1 the draws 41 and 18467 give (41 >> 2) & 7 = 2 and (18467 >> 3) & 7 = 4, plus
        // one each: 3 and 5. The next draw, 6334, gives 7 and is redrawn.
        std::vector<std::pair<int32_t, int32_t>> rolls;
    } cases[] = {
        {1, {{3, 5}, {2, 5}, {4, 3}, {4, 3}, {5, 2}, {5, 6}, {3, 5}, {2, 2}}},
        {2026, {{6, 5}, {6, 1}, {4, 3}, {1, 3}, {3, 1}, {1, 6}, {6, 2}, {1, 2}}},
    };
    for (const auto &c : cases) {
        random_seed(c.seed);
        for (size_t i = 0; i < c.rolls.size(); i++) {
            roll_dice();
            EXPECT_EQ(rolled_die1, c.rolls[i].first) << "seed " << c.seed << " roll " << i;
            EXPECT_EQ(rolled_die2, c.rolls[i].second) << "seed " << c.seed << " roll " << i;
        }
    }
}

// Every roll is two dice 1..6 loaded into current_dice, and over many rolls
// every one of the 36 outcomes turns up.
TEST(RollDice, DiceInRangeAndLoaded) {
    random_seed(7);
    // Indexed directly by die value, so row and column 0 stay unused.
    bool seen[7][7] = {};
    for (int i = 0; i < 20000; i++) {
        roll_dice();
        // The range checks must come before the write to seen, since a value above 6 would index
        // past the array.
        ASSERT_GE(rolled_die1, 1);
        ASSERT_LE(rolled_die1, 6);
        ASSERT_GE(rolled_die2, 1);
        ASSERT_LE(rolled_die2, 6);
        seen[rolled_die1][rolled_die2] = true;
        bool is_double = rolled_die1 == rolled_die2;
        ASSERT_EQ(current_dice.pips_left, is_double ? 4 * rolled_die1 : rolled_die1 + rolled_die2);
        ASSERT_EQ(current_dice.doubles_mark, is_double ? 4 : -1);
    }
    for (int a = 1; a <= 6; a++) {
        for (int b = 1; b <= 6; b++) EXPECT_TRUE(seen[a][b]) << a << " and " << b;
    }
}

TEST(Dice, LoadDice) {
    struct {
        int32_t rolled1, rolled2;
        DiceState expected;
    } cases[] = {
        {6, 6, {24, 6, 0, 4}},
        {1, 1, {4, 1, 0, 4}},
        {3, 5, {8, 3, 5, -1}},
        {5, 3, {8, 5, 3, -1}},
    };
    for (const auto &c : cases) {
        // Filled with 99 so that a field load_dice fails to write shows up, even where 0 is
        // expected.
        current_dice = DiceState{99, 99, 99, 99};
        rolled_die1 = c.rolled1;
        rolled_die2 = c.rolled2;
        load_dice();
        EXPECT_EQ(current_dice.pips_left, c.expected.pips_left) << c.rolled1 << c.rolled2;
        EXPECT_EQ(current_dice.die1, c.expected.die1) << c.rolled1 << c.rolled2;
        EXPECT_EQ(current_dice.die2, c.expected.die2) << c.rolled1 << c.rolled2;
        EXPECT_EQ(current_dice.doubles_mark, c.expected.doubles_mark) << c.rolled1 << c.rolled2;
    }
}

TEST(Dice, ClearDice) {
    rolled_die1 = 4;
    rolled_die2 = 2;
    // Loading 4 and 2 makes every field nonzero (6, 4, 2, -1), so each zero below must come from
    // clear_dice.
    load_dice();
    clear_dice();
    EXPECT_EQ(rolled_die1, 0);
    EXPECT_EQ(rolled_die2, 0);
    EXPECT_EQ(current_dice.pips_left, 0);
    EXPECT_EQ(current_dice.die1, 0);
    EXPECT_EQ(current_dice.die2, 0);
    EXPECT_EQ(current_dice.doubles_mark, 0);
}

// copy_board copies all 28 entries, and the dice only when both records are
// given.
TEST(Dice, CopyBoard) {
    Board src, dst;
    // Gives every entry a different value, from -7 to 74, so a shifted or skipped entry is
    // noticed.
    for (int32_t i = 0; i < BOARD_SIZE; i++) src[i] = i * 3 - 7;
    const DiceState dice = {9, 4, 5, -1};
    const DiceState untouched = {1, 2, 3, 4};
    struct {
        bool give_src, give_dst, copies_dice;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto &c : cases) {
        for (int32_t &v : dst) v = 1000;
        DiceState out = untouched;
        copy_board(src, dst, c.give_src ? &dice : nullptr, c.give_dst ? &out : nullptr);
        for (int32_t i = 0; i < BOARD_SIZE; i++) EXPECT_EQ(dst[i], src[i]) << i;
        const DiceState &expected = c.copies_dice ? dice : untouched;
        EXPECT_EQ(out.pips_left, expected.pips_left);
        EXPECT_EQ(out.die1, expected.die1);
        EXPECT_EQ(out.die2, expected.die2);
        EXPECT_EQ(out.doubles_mark, expected.doubles_mark);
    }
}
