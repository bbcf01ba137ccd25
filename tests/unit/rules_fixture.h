// A clean rules state for each test, and helpers that set up positions and
// dice. `place_opposite` puts the opponent's pieces on points as the mover
// numbers them, so a test reads in one frame.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "control/turn_flow.h"
#include "display/layout.h"
#include "platform/test/test_backend.h"
#include "rules/board.h"
#include "rules/dice.h"
#include "rules/game_end.h"
#include "rules/moves.h"
#include "ui/dialogs.h"
#include "ui/options.h"

typedef std::vector<std::pair<int32_t, int32_t>> Placement;  // (index or point, count)

// Clears `board` and puts the given counts on its own indices.
inline void place(int32_t *board, const Placement &pieces) {
    for (int32_t i = 0; i < BOARD_SIZE; i++) board[i] = 0;
    for (auto [index, count] : pieces) board[index] = count;
}

// Clears the opponent's `board` and puts its pieces on points given in the
// mover's frame (point p of the mover is 25 - p of the opponent).
inline void place_opposite(int32_t *board, const Placement &pieces) {
    for (int32_t i = 0; i < BOARD_SIZE; i++) board[i] = 0;
    for (auto [point, count] : pieces) board[25 - point] = count;
}

inline void set_dice(int32_t a, int32_t b) {
    rolled_die1 = a;
    rolled_die2 = b;
    load_dice();
}

inline void set_start_position() {
    for (int32_t *board : {user_board, computer_board}) place(board, {{1, 2}, {12, 5}, {17, 3}, {19, 5}});
}

inline bool same_dice(const DiceState &a, const DiceState &b) {
    return a.pips_left == b.pips_left && a.die1 == b.die1 && a.die2 == b.die2 && a.doubles_mark == b.doubles_mark;
}

// Every rules global back to a known state: empty boards, no dice, real
// moves, sound off, a game under way, no records of calls.
inline void reset_rules_state() {
    place(user_board, {});
    place(computer_board, {});
    clear_dice();
    trial_dice = DiceState{0, 0, 0, 0};
    hit_count = 0;
    commit_moves = 1;
    user_drop = 0;
    sound_on = 0;
    game_state = GS_USER_MOVE;
    undo_available = 0;
    user_score = 0;
    computer_score = 0;
    message_text[0] = 0;
    test_reset();
}

// Piece counts of the 28 screen slots, which animate_piece keeps up to date.
struct SlotCounts {
    int32_t count[SLOT_COUNT];
};

inline SlotCounts slot_counts() {
    SlotCounts c;
    for (int32_t i = 0; i < SLOT_COUNT; i++) c.count[i] = slots[i].count;
    return c;
}

// What one animated move of side from board index `from` to `to` does to the counts.
inline void move_in_slots(SlotCounts &c, int32_t from, int32_t to, int32_t side) {
    const int32_t *to_slot = side == SIDE_USER ? user_to_slot : computer_to_slot;
    c.count[to_slot[from]]--;
    c.count[to_slot[to]]++;
}

inline void expect_slot_counts(const SlotCounts &expected) {
    for (int32_t i = 0; i < SLOT_COUNT; i++) EXPECT_EQ(slots[i].count, expected.count[i]) << "slot " << i;
}

class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_rules_state(); }
};
