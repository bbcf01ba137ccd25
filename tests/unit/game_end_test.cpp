// Whether a side can still move, the end of a game, and its score.
#include "rules_fixture.h"

namespace {

const DiceState D35 = {8, 3, 5, -1};

}  // namespace

// A finished game scores 1, or 2 when the loser has borne off nothing,
// wherever the loser's pieces stand; it scores once, however often it is
// asked, and every later question clears the dice again.
TEST(GameEnd, ScoresOnceWithGammon) {
    struct {
        const char *what;
        bool computer_wins;
        Placement loser;  // the loser's own indices
        int32_t user_points, computer_points;
    } cases[] = {
        {"computer wins, user bore off one", true, {{OFF, 1}, {12, 14}}, 0, 1},
        {"computer wins a gammon", true, {{24, 15}}, 0, 2},
        {"computer wins a gammon, user on the bar", true, {{BAR, 2}, {3, 13}}, 0, 2},
        {"user wins, computer bore off 14", false, {{OFF, 14}, {24, 1}}, 1, 0},
        {"user wins a gammon", false, {{19, 15}}, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        reset_rules_state();
        user_score = 3;
        computer_score = 4;
        place(c.computer_wins ? computer_board : user_board, {{OFF, 15}});
        place(c.computer_wins ? user_board : computer_board, c.loser);
        set_dice(3, 5);
        undo_available = 1;

        EXPECT_EQ(check_game_over(), 1);
        EXPECT_EQ(user_score, 3 + c.user_points);
        EXPECT_EQ(computer_score, 4 + c.computer_points);
        EXPECT_EQ(game_state, GS_GAME_OVER);
        EXPECT_EQ(undo_available, 0);
        EXPECT_EQ(rolled_die1, 0);
        EXPECT_EQ(rolled_die2, 0);
        EXPECT_TRUE(same_dice(current_dice, DiceState{0, 0, 0, 0}));

        // Asked again, with fresh dice: still over, dice cleared, no new points.
        set_dice(6, 6);
        EXPECT_EQ(check_game_over(), 1);
        EXPECT_EQ(rolled_die1, 0);
        EXPECT_EQ(current_dice.pips_left, 0);
        set_dice(2, 1);
        EXPECT_EQ(has_legal_move(user_board), 0);
        EXPECT_EQ(has_legal_move(computer_board), 0);
        EXPECT_EQ(user_score, 3 + c.user_points);
        EXPECT_EQ(computer_score, 4 + c.computer_points);
    }
}

TEST(GameEnd, GameUnderWayIsNotOver) {
    reset_rules_state();
    place(user_board, {{OFF, 14}, {24, 1}});
    place(computer_board, {{OFF, 14}, {BAR, 1}});
    set_dice(1, 2);
    undo_available = 1;
    EXPECT_EQ(check_game_over(), 0);
    EXPECT_EQ(game_state, GS_USER_MOVE);
    EXPECT_EQ(undo_available, 1);
    EXPECT_EQ(current_dice.pips_left, 3);
}

// Once a side has borne off all 15, every move of either side is refused.
TEST(GameEnd, FinishedGameRefusesEveryMove) {
    reset_rules_state();
    place(user_board, {{OFF, 15}});
    place(computer_board, {{OFF, 3}, {20, 12}});
    set_dice(5, 6);
    commit_moves = 0;  // keep the dice, so only the finished game refuses
    DiceState d;
    int32_t count, list[MAX_HITS];
    EXPECT_EQ(validate_move(computer_board, user_board, 20, 25, &d, &count, list), -1);
    EXPECT_EQ(validate_move(computer_board, user_board, 20, 24, &d, &count, list), -1);
    EXPECT_EQ(make_move(computer_board, user_board, 20, 25, 1), -1);
    EXPECT_EQ(computer_board[20], 12);
    EXPECT_EQ(has_legal_move(computer_board), 0);
}

// The search tries moves with commit_moves at 0. A trial that finishes the
// game is recognised as finished but not scored, and leaves the game state,
// Undo and the dice alone; the real move then scores it exactly once.
TEST(GameEnd, TrialFinishIsNotScored) {
    reset_rules_state();
    place(computer_board, {{OFF, 14}, {22, 1}, {MOVES_MADE, 30}});
    place(user_board, {{12, 15}});
    set_dice(3, 5);
    undo_available = 1;
    game_state = GS_COMPUTER_MOVE;
    Board computer_saved, user_saved;
    DiceState dice_saved;
    copy_board(computer_board, computer_saved, &current_dice, &dice_saved);
    copy_board(user_board, user_saved, nullptr, nullptr);

    commit_moves = 0;
    EXPECT_EQ(make_move(computer_board, user_board, 22, 25, 0), 0);
    EXPECT_EQ(computer_board[OFF], 15);
    EXPECT_EQ(check_game_over(), 1);
    EXPECT_EQ(test_move(computer_board, user_board, 0, 1), 0) << "the follow-up is refused";
    EXPECT_EQ(has_legal_move(computer_board), 0);
    EXPECT_EQ(computer_score, 0);
    EXPECT_EQ(user_score, 0);
    EXPECT_EQ(game_state, GS_COMPUTER_MOVE);
    EXPECT_EQ(undo_available, 1);
    EXPECT_EQ(rolled_die1, 3);
    EXPECT_EQ(rolled_die2, 5);
    EXPECT_EQ(current_dice.pips_left, 5) << "the trial's dice stay for the search to restore";

    // The search restores the position and plays for real.
    copy_board(computer_saved, computer_board, &dice_saved, &current_dice);
    copy_board(user_saved, user_board, nullptr, nullptr);
    commit_moves = 1;
    EXPECT_EQ(check_game_over(), 0);
    EXPECT_EQ(make_move(computer_board, user_board, 22, 25, 1), 0);
    EXPECT_EQ(computer_board[MOVES_MADE], 31);
    EXPECT_EQ(check_game_over(), 1);
    EXPECT_EQ(computer_score, 2);
    EXPECT_EQ(game_state, GS_GAME_OVER);
    EXPECT_EQ(undo_available, 0);
    EXPECT_EQ(rolled_die1, 0);
    EXPECT_EQ(check_game_over(), 1);
    EXPECT_EQ(computer_score, 2);
    EXPECT_EQ(user_score, 0);
}

// has_legal_move: a side that can play any of its dice, for either board.
TEST(GameEnd, HasLegalMove) {
    struct {
        const char *what;
        bool computer_moves;
        Placement mover;
        Placement opponent;  // in the mover's frame
        DiceState dice;
        int32_t expected;
    } cases[] = {
        {"start position", false, {{1, 2}, {12, 5}, {17, 3}, {19, 5}}, {{24, 2}, {13, 5}, {8, 3}, {6, 5}}, D35, 1},
        {"bar, both entry points the dice reach blocked",
         false,
         {{BAR, 1}, {10, 14}},
         {{3, 2}, {5, 2}},
         D35,
         0},
        {"bar, one entry point open", false, {{BAR, 1}, {10, 14}}, {{3, 2}}, D35, 1},
        {"bar, the computer's entry blocked", true, {{BAR, 2}, {20, 13}}, {{3, 2}, {5, 3}}, D35, 0},
        {"bar, the computer enters on a blot", true, {{BAR, 2}, {20, 13}}, {{3, 2}, {5, 1}}, D35, 1},
        {"everything blocked ahead", false, {{10, 15}}, {{13, 2}, {15, 2}}, D35, 0},
        {"bear off only", false, {{24, 15}}, {}, {1, 1, 0, -1}, 1},
        {"no pips", false, {{10, 15}}, {}, {0, 3, 5, -1}, 0},
        {"bear off with the larger die left", false, {{OFF, 10}, {24, 5}}, {}, {2, 0, 2, -1}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        reset_rules_state();
        int32_t *mover = c.computer_moves ? computer_board : user_board;
        int32_t *opp = c.computer_moves ? user_board : computer_board;
        place(mover, c.mover);
        place_opposite(opp, c.opponent);
        current_dice = c.dice;
        Board mover_before;
        copy_board(mover, mover_before, nullptr, nullptr);
        EXPECT_EQ(has_legal_move(mover), c.expected);
        for (int32_t i = 0; i < BOARD_SIZE; i++) EXPECT_EQ(mover[i], mover_before[i]);
        EXPECT_TRUE(same_dice(current_dice, c.dice));
    }
}

// Dice with negative pips (a damaged state) are reset to none.
TEST(GameEnd, NegativePipsMeanNoMove) {
    reset_rules_state();
    place(user_board, {{10, 15}});
    current_dice = {-3, 3, 5, -1};
    EXPECT_EQ(has_legal_move(user_board), 0);
    EXPECT_EQ(current_dice.pips_left, 0);
}
