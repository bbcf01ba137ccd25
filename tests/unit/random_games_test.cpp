// Whole games of random legal moves: after every move each side still has
// its 15 pieces, no count is negative, no point is held by both sides, and
// the dice shrink by exactly what the move used. Every move that test_move
// accepts is also tried as a search trial and must be applied the same way.
#include <algorithm>
#include <random>

#include "rules_fixture.h"

namespace {

struct Snapshot {
    Board user, computer;
    DiceState dice;
};

Snapshot take_snapshot() {
    Snapshot s;
    copy_board(user_board, s.user, &current_dice, &s.dice);
    copy_board(computer_board, s.computer, nullptr, nullptr);
    return s;
}

void restore(const Snapshot &s) {
    copy_board(s.user, user_board, &s.dice, &current_dice);
    copy_board(s.computer, computer_board, nullptr, nullptr);
}

void check_position() {
    for (const int32_t *board : {user_board, computer_board}) {
        int32_t total = 0;
        for (int32_t i = BAR; i <= OFF; i++) {
            ASSERT_GE(board[i], 0) << "index " << i;
            total += board[i];
        }
        ASSERT_EQ(total, PIECES_PER_SIDE);
        ASSERT_GE(board[MOVES_MADE], 0);
        ASSERT_GE(board[HIT_PRESSURE], 0);
    }
    for (int32_t p = 1; p <= 24; p++) {
        ASSERT_FALSE(user_board[p] > 0 && computer_board[25 - p] > 0) << "both sides on the user's point " << p;
    }
    ASSERT_GE(current_dice.pips_left, 0);
    ASSERT_GE(current_dice.die1, 0);
    ASSERT_LE(current_dice.die1, 6);
    ASSERT_GE(current_dice.die2, 0);
    ASSERT_LE(current_dice.die2, 6);
}

// What a move from `from` to `to` did to the position in `before`, given
// what make_move returned.
void check_move_effect(const Snapshot &before, const int32_t *mover, const int32_t *opp, int32_t from, int32_t to,
                       int32_t hits) {
    bool user_moved = mover == user_board;
    const int32_t *mover_before = user_moved ? before.user : before.computer;
    const int32_t *opp_before = user_moved ? before.computer : before.user;
    ASSERT_GE(hits, 0) << "accepted by test_move, refused by make_move: " << from << " to " << to;
    EXPECT_EQ(mover[from], mover_before[from] - 1);
    EXPECT_EQ(mover[to], mover_before[to] + 1);
    EXPECT_EQ(opp[BAR], opp_before[BAR] + hits);
    int32_t used = before.dice.pips_left - current_dice.pips_left;
    if (to < OFF) {
        EXPECT_EQ(used, to - from) << from << " to " << to;
    } else {
        EXPECT_GE(from + used, OFF) << "bearing off from " << from << " used " << used;
        EXPECT_LE(used, 6);
    }
}

}  // namespace

TEST(RandomGames, InvariantsHoldOverWholeGames) {
    std::mt19937 choose(20261216);
    random_seed(4242);
    int32_t finished = 0, gammons = 0, hits_seen = 0, double_moves = 0;
    for (int32_t game = 0; game < 300; game++) {
        reset_rules_state();
        set_start_position();
        int32_t *mover = game % 2 ? computer_board : user_board;
        for (int32_t turn = 0; turn < 3000 && !check_game_over(); turn++) {
            roll_dice();
            int32_t *opp = mover == user_board ? computer_board : user_board;
            while (has_legal_move(mover)) {
                std::vector<std::pair<int32_t, int32_t>> legal;
                for (int32_t from = BAR; from <= 24; from++) {
                    for (int32_t to = from + 1; to <= OFF; to++) {
                        if (test_move(mover, opp, from, to)) legal.push_back({from, to});
                    }
                }
                ASSERT_FALSE(legal.empty()) << "has_legal_move found a move that test_move does not";

                // Every legal move, tried silently and undone, as the search does.
                Snapshot before = take_snapshot();
                commit_moves = 0;
                for (auto [from, to] : legal) {
                    int32_t hits = make_move(mover, opp, from, to, 0);
                    check_move_effect(before, mover, opp, from, to, hits);
                    check_position();
                    restore(before);
                }
                commit_moves = 1;

                // One of them for real.
                auto [from, to] = legal[choose() % legal.size()];
                int32_t opp_pressure = opp[HIT_PRESSURE];
                int32_t moves_made = mover[MOVES_MADE];
                int32_t hits = make_move(mover, opp, from, to, int32_t(choose() % 2));
                check_move_effect(before, mover, opp, from, to, hits);
                check_position();
                EXPECT_EQ(mover[MOVES_MADE], moves_made + 1);
                EXPECT_EQ(opp[HIT_PRESSURE], hits > 0 ? opp_pressure + 10 * hits : std::max(0, opp_pressure - 1));
                hits_seen += hits;
                if (current_dice.doubles_mark == DOUBLES_MARK_DOUBLE && to - from > current_dice.die1) double_moves++;
                if (HasFatalFailure()) return;
            }
            mover = mover == user_board ? computer_board : user_board;
        }
        ASSERT_EQ(check_game_over(), 1) << "game " << game << " did not end";
        const int32_t *loser = computer_board[OFF] == PIECES_PER_SIDE ? user_board : computer_board;
        int32_t points = loser[OFF] == 0 ? 2 : 1;
        EXPECT_EQ(user_score + computer_score, points) << "game " << game;
        finished++;
        gammons += points == 2;
    }
    // The games did reach the situations the invariants are about.
    EXPECT_EQ(finished, 300);
    EXPECT_GT(gammons, 0);
    EXPECT_GT(hits_seen, 100);
    EXPECT_GT(double_moves, 0);
}
