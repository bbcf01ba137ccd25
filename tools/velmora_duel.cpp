// Plays two strategy libraries against each other with the game's own search,
// to measure a replacement library against the default (or any other).
// Games come in pairs with the same dice, each library playing each side
// once, so that luck mostly cancels out. A win counts 1, a gammon 2.
//
// Usage: velmora_duel LIBRARY_A LIBRARY_B [pairs] [seed]   (defaults 200, 1)
// The libraries are given by path (e.g. ./libvelmora.so); this tool's own
// cost() passes each question on to the library whose side is moving.
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/self_play.h"

namespace {

typedef int32_t (*CostFunction)(const int32_t *, const int32_t *, const int32_t *, const int32_t *);

CostFunction active_cost = nullptr;  // the library of the side now choosing
CostFunction library_cost[2];
CostFunction side_cost[3];  // by SIDE_USER / SIDE_COMPUTER

CostFunction load(const char *path) {
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "velmora_duel: %s\n", dlerror());
        std::exit(1);
    }
    void *symbol = dlsym(handle, "cost");
    if (!symbol) {
        std::fprintf(stderr, "velmora_duel: %s exports no cost\n", path);
        std::exit(1);
    }
    return reinterpret_cast<CostFunction>(symbol);
}

int32_t choose_for_side(int32_t *mover, int32_t *opp) {
    active_cost = side_cost[board_side(mover)];
    return choose_move(mover, opp);
}

struct Tally {
    long wins, gammons, points;
};

}  // namespace

extern "C" int32_t cost(const int32_t *mover_before, const int32_t *opp_before, const int32_t *mover_after,
                        const int32_t *opp_after) {
    return active_cost(mover_before, opp_before, mover_after, opp_after);
}

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_duel LIBRARY_A LIBRARY_B [pairs] [seed]\n");
        return 2;
    }
    library_cost[0] = load(argv[1]);
    library_cost[1] = load(argv[2]);
    long pairs = argc > 3 ? std::atol(argv[3]) : 200;
    if (pairs <= 0) pairs = 200;
    uint32_t seed = argc > 4 ? uint32_t(std::strtoul(argv[4], nullptr, 10)) : 1u;

    Tally tally[2] = {{0, 0, 0}, {0, 0, 0}};
    long unfinished = 0;
    double sum = 0, sum_sq = 0;  // per pair: points of A minus points of B
    for (long pair = 0; pair < pairs; pair++) {
        long pair_points = 0;
        for (int swap = 0; swap < 2; swap++) {
            // Library a plays the computer's side in the first game of a pair.
            int a_side = swap ? SIDE_USER : SIDE_COMPUTER;
            side_cost[a_side] = library_cost[0];
            side_cost[a_side == SIDE_USER ? SIDE_COMPUTER : SIDE_USER] = library_cost[1];
            random_seed(seed + uint32_t(pair) * 7919u);
            self_play_start();
            int32_t *mover = computer_board;
            for (int turn = 0; turn < 5000 && !self_play_over(); turn++) {
                roll_dice();
                self_play_hand(mover, opponent_board(mover), choose_for_side);
                mover = opponent_board(mover);
            }
            if (!self_play_over()) {
                unfinished++;
                continue;
            }
            int winner_side = computer_board[OFF] >= 15 ? SIDE_COMPUTER : SIDE_USER;
            const int32_t *loser = winner_side == SIDE_COMPUTER ? user_board : computer_board;
            int points = loser[OFF] == 0 ? 2 : 1;
            int winner = winner_side == a_side ? 0 : 1;
            tally[winner].wins++;
            tally[winner].gammons += points == 2;
            tally[winner].points += points;
            pair_points += winner == 0 ? points : -points;
        }
        sum += double(pair_points);
        sum_sq += double(pair_points) * double(pair_points);
    }

    double mean = sum / double(pairs);
    double spread = pairs > 1 ? std::sqrt((sum_sq - sum * mean) / double(pairs - 1) / double(pairs)) : 0;
    std::printf("%ld pairs of games with the same dice, %ld unfinished\n", pairs, unfinished);
    for (int i = 0; i < 2; i++) {
        std::printf("%s: wins %ld (gammons %ld), points %ld\n", argv[1 + i], tally[i].wins, tally[i].gammons,
                    tally[i].points);
    }
    std::printf("points per game, A minus B: %+.3f (standard error %.3f)\n", mean / 2, spread / 2);
    return 0;
}
