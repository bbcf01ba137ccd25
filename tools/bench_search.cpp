// Benchmark of the computer's decision: plays games of the computer against
// itself from the start position, with the strategy library that sits next
// to this program as libvelmora.so, and times every choose_move call. Hands
// are played as the game plays them (a double in two passes of two dice),
// but quietly: no counters, animation or sound.
// Usage: bench_search [decisions] [seed]   (defaults 4000 and 1)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/self_play.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> samples_us;  // one per decision
long fixed_replies = 0;
long no_move = 0;

// A search always leaves commit_moves at 1 and a fixed reply leaves it as it
// was, so entering with 0 tells the two apart.
int32_t timed_choice(int32_t *mover, int32_t *opp) {
    commit_moves = 0;
    auto start = Clock::now();
    int32_t k = choose_move(mover, opp);
    auto end = Clock::now();
    samples_us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (commit_moves == 0) fixed_replies++;
    if (k == -1) no_move++;
    commit_moves = 1;
    return k;
}

double percentile(const std::vector<double> &sorted, double q) {
    size_t i = size_t(q * double(sorted.size() - 1) + 0.5);
    return sorted[i];
}

}  // namespace

int main(int argc, char **argv) {
    long wanted = argc > 1 ? std::atol(argv[1]) : 4000;
    if (wanted <= 0) wanted = 4000;
    random_seed(argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1u);

    long games = 0;
    while (long(samples_us.size()) < wanted) {
        self_play_start();
        int32_t *mover = games % 2 ? user_board : computer_board;
        for (int turn = 0; turn < 2000 && !self_play_over(); turn++) {
            roll_dice();
            self_play_hand(mover, opponent_board(mover), timed_choice);
            mover = opponent_board(mover);
        }
        games++;
    }

    std::vector<double> sorted = samples_us;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double s : sorted) total += s;
    std::printf("choose_move with the strategy library next to this program\n");
    std::printf("games %ld, decisions %zu (fixed replies %ld, no candidate %ld)\n", games, sorted.size(),
                fixed_replies, no_move);
    std::printf("time per decision: median %.1f us, 90th percentile %.1f us, worst %.1f us, mean %.1f us\n",
                percentile(sorted, 0.5), percentile(sorted, 0.9), sorted.back(), total / double(sorted.size()));
    return 0;
}
