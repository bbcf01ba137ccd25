// Whole games between levels and strategy libraries, played through the
// game's own rules and searches: after every decision both sides still have
// 15 pieces, no count is negative and no point is held by both; every game
// ends and is scored exactly once; and no library ever changes the boards it
// is given. The libraries are loaded by path, and this program's cost()
// passes each question to the library of the side to move.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>

#include "computer/expert.h"
#include "tools/position_check.h"
#include "tools/self_play.h"
#include "tools/whole_move_game.h"

namespace {

typedef int32_t (*CostFunction)(const int32_t *, const int32_t *, const int32_t *, const int32_t *);

CostFunction active = nullptr;
long calls = 0, changed_inputs = 0;

CostFunction load(const char *path) {
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return reinterpret_cast<CostFunction>(dlsym(handle, "cost"));
}

struct Side {
    CostFunction library;
    bool expert;
};

// 15 pieces a side, none negative, no point held by both.
bool sound_game() { return sound_position(computer_board, user_board); }

int32_t checked_choice(int32_t *mover, int32_t *opp) {
    EXPECT_TRUE(sound_game());
    return choose_move(mover, opp);
}

// Plays one game; returns the winner's side.
int32_t play_game(const Side sides[3], std::mt19937_64 &dice) {
    self_play_start();
    game_state = GS_COMPUTER_MOVE;
    int32_t *mover = computer_board;
    for (int32_t turn = 0; turn < 3000 && game_result().winner == SIDE_NONE; turn++) {
        const Side &s = sides[board_side(mover)];
        active = s.library;
        roll_from(dice);
        if (s.expert) {
            int32_t k = expert_choose(mover, opponent_board(mover));
            if (k >= 0) apply_whole_move(mover, opponent_board(mover), expert_moves[k]);
        } else {
            self_play_hand(mover, opponent_board(mover), checked_choice);
        }
        EXPECT_TRUE(sound_game()) << "turn " << turn;
        mover = opponent_board(mover);
    }
    return game_result().winner;
}

struct Pairing {
    const char *name;
    const char *library[2];  // file names in the build's bin folder
    bool expert[2];
    int32_t games;
};

void PrintTo(const Pairing &p, std::ostream *os) { *os << p.name; }

class LevelGames : public ::testing::TestWithParam<Pairing> {};

TEST_P(LevelGames, EndScoredOnceWithSoundPositions) {
    const Pairing &p = GetParam();
    Side sides[3];
    for (int32_t i = 0; i < 2; i++) {
        std::string path = std::string(VELMORA_BIN_DIR) + "/" + p.library[i];
        sides[i + 1] = Side{load(path.c_str()), p.expert[i]};
        ASSERT_NE(sides[i + 1].library, nullptr) << path;
    }
    std::mt19937_64 dice(5);
    int32_t wins[3] = {0, 0, 0};
    for (int32_t g = 0; g < p.games; g++) {
        user_score = computer_score = 0;
        int32_t winner = play_game(sides, dice);
        ASSERT_NE(winner, SIDE_NONE) << "game " << g << " did not end";
        wins[winner]++;
        GameResult r = game_result();
        // The game's own end check scores it once, however often it is asked.
        commit_moves = 1;
        for (int32_t ask = 0; ask < 3; ask++) EXPECT_EQ(check_game_over(), 1);
        EXPECT_EQ(winner == SIDE_USER ? user_score : computer_score, r.points) << "game " << g;
        EXPECT_EQ(winner == SIDE_USER ? computer_score : user_score, 0) << "game " << g;
    }
    EXPECT_EQ(wins[1] + wins[2], p.games);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(changed_inputs, 0) << "a library wrote to the boards it was given";
}

const Pairing pairings[] = {
    {"default_intermediate_vs_classic_intermediate", {"libvelmora.so", "examples/libvelmora_classic.so"}, {false, false}, 200},
    {"default_expert_vs_default_intermediate", {"libvelmora.so", "libvelmora.so"}, {true, false}, 16},
    {"classic_expert_vs_default_expert", {"examples/libvelmora_classic.so", "libvelmora.so"}, {true, true}, 6},
    {"pubeval_intermediate_vs_default_intermediate", {"examples/libvelmora_pubeval.so", "libvelmora.so"}, {false, false}, 100},
};

INSTANTIATE_TEST_SUITE_P(Pairings, LevelGames, ::testing::ValuesIn(pairings),
                         [](const ::testing::TestParamInfo<Pairing> &info) { return std::string(info.param.name); });

}  // namespace

// The searches' cost(): the active library's answer, with a check that the
// library left all four boards as they were.
extern "C" int32_t cost(const int32_t *mover_before, const int32_t *opp_before, const int32_t *mover_after,
                        const int32_t *opp_after) {
    std::array<int32_t, 4 * BOARD_SIZE> copy;
    const int32_t *boards[4] = {mover_before, opp_before, mover_after, opp_after};
    for (int32_t b = 0; b < 4; b++)
        for (int32_t i = 0; i < BOARD_SIZE; i++) copy[size_t(b * BOARD_SIZE + i)] = boards[b][i];
    int32_t answer = active(mover_before, opp_before, mover_after, opp_after);
    for (int32_t b = 0; b < 4; b++)
        for (int32_t i = 0; i < BOARD_SIZE; i++)
            if (copy[size_t(b * BOARD_SIZE + i)] != boards[b][i]) changed_inputs++;
    calls++;
    return answer;
}
