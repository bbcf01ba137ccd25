// The book replies for early-game rolls, at the edges of their conditions.
#include <ostream>
#include <string>

#include "tests/search/scripted_cost.h"

namespace {

const Placement START = {{1, 2}, {12, 5}, {17, 3}, {19, 5}};

struct ReplyCase {
    const char *name;
    Placement mover;  // the computer's own indices
    Placement opp;    // the user's own indices
    DiceState dice;   // pips_left, die1, die2, doubles_mark
    bool fires;       // a fixed reply, else the search
    int32_t from1, to1, from2, to2;
};

constexpr DiceState ROLL_31 = {4, 3, 1, -1};
constexpr DiceState ROLL_13 = {4, 1, 3, -1};
constexpr DiceState ROLL_64 = {10, 6, 4, -1};
constexpr DiceState ROLL_66 = {24, 6, 0, 4};
constexpr DiceState ROLL_61 = {7, 6, 1, -1};
constexpr DiceState ROLL_16 = {7, 1, 6, -1};

const ReplyCase reply_cases[] = {
    // Dice two apart: 17 and 19 each need more than 2 pieces.
    {"r1_start_31", START, START, ROLL_31, true, 17, 20, 19, 20},
    {"r1_start_13", START, START, ROLL_13, true, 17, 20, 19, 20},
    {"r1_start_64", START, START, ROLL_64, true, 17, 23, 19, 23},
    {"r1_17_has_2", {{1, 2}, {12, 5}, {16, 1}, {17, 2}, {19, 5}}, START, ROLL_31, false, 0, 0, 0, 0},
    {"r1_19_has_2", {{1, 2}, {12, 5}, {17, 3}, {19, 2}, {22, 3}}, START, ROLL_31, false, 0, 0, 0, 0},
    {"r1_19_has_3", {{1, 2}, {12, 5}, {17, 3}, {19, 3}, {22, 2}}, START, ROLL_31, true, 17, 20, 19, 20},
    {"r1_target_taken", {{1, 2}, {12, 5}, {17, 3}, {19, 4}, {20, 1}}, START, ROLL_31, false, 0, 0, 0, 0},
    {"r1_opp_blot_on_target", START, {{1, 2}, {5, 1}, {12, 5}, {17, 3}, {19, 4}}, ROLL_31, true, 17, 20, 19, 20},
    {"r1_opp_holds_target", START, {{1, 2}, {5, 2}, {12, 5}, {17, 3}, {19, 3}}, ROLL_31, false, 0, 0, 0, 0},
    {"r1_piece_on_bar", {{BAR, 1}, {1, 1}, {12, 5}, {17, 3}, {19, 5}}, START, ROLL_31, false, 0, 0, 0, 0},
    {"r1_dice_three_apart", START, START, {6, 5, 1, -1}, false, 0, 0, 0, 0},
    {"r1_one_die_played", START, START, {3, 3, 0, -1}, false, 0, 0, 0, 0},
    // Double sixes: 1 and then 12 need at least 2 pieces, and 12 or more pips.
    {"r2a_start", START, START, ROLL_66, true, 1, 7, 1, 7},
    {"r2a_second_pass", START, START, {12, 6, 0, 4}, true, 1, 7, 1, 7},
    {"r2_fewer_than_12_pips", START, START, {6, 6, 0, 4}, false, 0, 0, 0, 0},
    {"r2a_1_has_1_gives_r2b", {{1, 1}, {10, 1}, {12, 5}, {17, 3}, {19, 5}}, START, ROLL_66, true, 12, 18, 12, 18},
    {"r2a_7_taken_gives_r2b", {{1, 2}, {7, 1}, {12, 4}, {17, 3}, {19, 5}}, START, ROLL_66, true, 12, 18, 12, 18},
    {"r2a_opp_blot_on_7", START, {{1, 2}, {12, 5}, {17, 3}, {18, 1}, {19, 4}}, ROLL_66, true, 1, 7, 1, 7},
    {"r2a_opp_holds_7_gives_r2b", START, {{1, 2}, {12, 5}, {17, 3}, {18, 2}, {19, 3}}, ROLL_66, true, 12, 18, 12, 18},
    {"r2b_12_has_2", {{12, 2}, {13, 5}, {17, 3}, {19, 5}}, START, ROLL_66, true, 12, 18, 12, 18},
    {"r2b_12_has_1", {{12, 1}, {13, 6}, {17, 3}, {19, 5}}, START, ROLL_66, false, 0, 0, 0, 0},
    {"r2b_18_taken", {{12, 5}, {13, 1}, {17, 3}, {18, 1}, {19, 5}}, START, ROLL_66, false, 0, 0, 0, 0},
    {"r2b_opp_holds_18", {{12, 5}, {13, 2}, {17, 3}, {19, 5}}, {{1, 2}, {7, 2}, {12, 5}, {17, 3}, {19, 3}}, ROLL_66,
     false, 0, 0, 0, 0},
    {"r2_piece_on_bar", {{BAR, 1}, {1, 1}, {12, 5}, {17, 3}, {19, 5}}, {{1, 2}, {12, 5}, {17, 3}, {20, 5}}, ROLL_66,
     false, 0, 0, 0, 0},
    {"r2_other_double", START, START, {20, 5, 0, 4}, false, 0, 0, 0, 0},
    // 6-1: 17 and 12 need more than 2 pieces, the opponent a piece on its 1..3.
    {"r3_start_61", START, START, ROLL_61, true, 12, 18, 17, 18},
    {"r3_start_16", START, START, ROLL_16, true, 12, 18, 17, 18},
    {"r3_17_has_2", {{1, 2}, {12, 5}, {16, 1}, {17, 2}, {19, 5}}, START, ROLL_61, false, 0, 0, 0, 0},
    {"r3_12_has_2", {{1, 2}, {12, 2}, {13, 3}, {17, 3}, {19, 5}}, START, ROLL_61, false, 0, 0, 0, 0},
    {"r3_12_has_3", {{1, 2}, {12, 3}, {13, 2}, {17, 3}, {19, 5}}, START, ROLL_61, true, 12, 18, 17, 18},
    {"r3_18_taken", {{1, 2}, {12, 5}, {17, 3}, {18, 1}, {19, 4}}, START, ROLL_61, false, 0, 0, 0, 0},
    {"r3_opp_holds_18", START, {{1, 2}, {7, 2}, {12, 5}, {17, 3}, {19, 3}}, ROLL_61, false, 0, 0, 0, 0},
    {"r3_opp_has_none_on_1_to_3", START, {{4, 2}, {12, 5}, {17, 3}, {19, 5}}, ROLL_61, false, 0, 0, 0, 0},
    {"r3_opp_has_one_on_3", START, {{3, 1}, {4, 1}, {12, 5}, {17, 3}, {19, 5}}, ROLL_61, true, 12, 18, 17, 18},
    {"r3_six_played", START, START, {1, 0, 1, -1}, false, 0, 0, 0, 0},
    {"r3_piece_on_bar", {{BAR, 1}, {1, 1}, {12, 5}, {17, 3}, {19, 5}}, START, ROLL_61, false, 0, 0, 0, 0},
};

void PrintTo(const ReplyCase &c, std::ostream *os) { *os << c.name; }

class FixedReply : public SearchTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(FixedReply, FiresExactlyUnderItsConditions) {
    const ReplyCase &c = GetParam();
    place(computer_board, c.mover);
    place(user_board, c.opp);
    current_dice = c.dice;
    // Marks a fixed reply must leave alone.
    commit_moves = 0;
    candidates[0].score = 4242;
    candidates[1] = CandidateMove{9, 9, 9, 9, 9};

    int32_t result = run_search(computer_board, user_board);
    if (c.fires) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(cost_calls.empty());
        EXPECT_EQ(candidates[0].from1, c.from1);
        EXPECT_EQ(candidates[0].to1, c.to1);
        EXPECT_EQ(candidates[0].from2, c.from2);
        EXPECT_EQ(candidates[0].to2, c.to2);
        EXPECT_EQ(candidates[0].score, 4242);
        EXPECT_EQ(candidates[1].from1, 9);
        EXPECT_EQ(commit_moves, 0);
    } else {
        // The search ran: it asked cost about every candidate it stored.
        EXPECT_FALSE(cost_calls.empty());
        EXPECT_EQ(result, 0);
        EXPECT_NE(candidates[0].score, 4242);
        EXPECT_EQ(commit_moves, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedReply, ::testing::ValuesIn(reply_cases),
                         [](const ::testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST_F(SearchTest, DoubleSixesPlayedInTwoPassesUseBothBookReplies) {
    // The first pass of double sixes from the start plays 1-7 twice; with
    // point 1 empty, the next pass plays 12-18 twice.
    place(computer_board, START);
    place(user_board, START);
    current_dice = DiceState{12, 6, 0, 4};
    ASSERT_EQ(run_search(computer_board, user_board), 0);
    EXPECT_EQ(make_move(computer_board, user_board, candidates[0].from1, candidates[0].to1, 0), 0);
    EXPECT_EQ(make_move(computer_board, user_board, candidates[0].from2, candidates[0].to2, 0), 0);
    EXPECT_EQ(computer_board[7], 2);
    current_dice = DiceState{12, 6, 0, 4};
    ASSERT_EQ(run_search(computer_board, user_board), 0);
    EXPECT_EQ(candidates[0].from1, 12);
    EXPECT_EQ(candidates[0].to1, 18);
    EXPECT_EQ(candidates[0].from2, 12);
    EXPECT_EQ(candidates[0].to2, 18);
    EXPECT_TRUE(cost_calls.empty());
}

}  // namespace
