// roll_dice against a scripted generator: each die takes at most 1001 draws,
// and a die that finds no value 1..6 in them makes the roll 1 and 1.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "rules/dice.h"

namespace {

std::deque<int32_t> script;
int32_t draws = 0;

// Draws that put the 3-bit value v where each die reads it.
int32_t first_die_draw(int32_t v) { return v << 2; }
int32_t second_die_draw(int32_t v) { return v << 3; }

// n draws that the given die must reject, alternating its values 6 and 7.
std::vector<int32_t> rejected(int32_t n, int32_t (*draw)(int32_t)) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; i++) out.push_back(draw(6 + i % 2));
    return out;
}

}  // namespace

// The generator the roll draws from in this test; past its script it
// answers a value that both dice reject, so overdrawing shows.
int32_t random_next() {
    draws++;
    if (script.empty()) return 0x7FFF;
    int32_t r = script.front();
    script.pop_front();
    return r;
}

TEST(RollDice, RedrawLimit) {
    struct Case {
        const char *what;
        std::vector<int32_t> first, second;  // the draws each die takes
        int32_t die1, die2;
    };
    const Case cases[] = {
        {"accepted at once", {first_die_draw(5)}, {second_die_draw(0)}, 6, 1},
        {"first die accepted on its 1001st draw",
         [] {
             auto d = rejected(1000, first_die_draw);
             d.push_back(first_die_draw(2));
             return d;
         }(),
         {second_die_draw(4)},
         3,
         5},
        {"first die runs out after 1001 draws", rejected(1001, first_die_draw), {second_die_draw(4)}, 1, 1},
        {"second die accepted on its 1001st draw",
         {first_die_draw(3)},
         [] {
             auto d = rejected(1000, second_die_draw);
             d.push_back(second_die_draw(1));
             return d;
         }(),
         4,
         2},
        {"second die runs out after 1001 draws", {first_die_draw(3)}, rejected(1001, second_die_draw), 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script.assign(c.first.begin(), c.first.end());
        script.insert(script.end(), c.second.begin(), c.second.end());
        draws = 0;
        roll_dice();
        EXPECT_EQ(rolled_die1, c.die1);
        EXPECT_EQ(rolled_die2, c.die2);
        EXPECT_EQ(draws, int32_t(c.first.size() + c.second.size()));
        EXPECT_TRUE(script.empty());
    }
}

// A roll whose draws ran out loads as a double of 1s.
TEST(RollDice, RunOutLoadsDoubleOnes) {
    script.clear();
    auto d = rejected(1001, first_die_draw);
    script.assign(d.begin(), d.end());
    script.push_back(second_die_draw(5));
    roll_dice();
    EXPECT_EQ(current_dice.pips_left, 4);
    EXPECT_EQ(current_dice.die1, 1);
    EXPECT_EQ(current_dice.die2, 0);
    EXPECT_EQ(current_dice.doubles_mark, 4);
}
