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

#include "computer/search.h"
#include "control/turn_flow.h"
#include "rules/board.h"
#include "rules/dice.h"
#include "rules/game_end.h"
#include "rules/moves.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> samples_us;  // one per decision
long fixed_replies = 0;
long no_move = 0;

void start_position() {
    for (int32_t *board : {user_board, computer_board}) {
        for (int32_t i = 0; i < BOARD_SIZE; i++) board[i] = 0;
        board[1] = 2;
        board[12] = 5;
        board[17] = 3;
        board[19] = 5;
    }
}

// A search always leaves commit_moves at 1 and a fixed reply leaves it as it
// was, so entering with 0 tells the two apart.
int32_t timed_choice(int32_t *mover, int32_t *opp) {
    commit_moves = 0;
    auto start = Clock::now();
    int32_t k = choose_move(mover, opp);
    auto end = Clock::now();
    samples_us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (commit_moves == 0) fixed_replies++;
    commit_moves = 1;
    return k;
}

void play_quietly(int32_t *mover, int32_t *opp, const CandidateMove &c) {
    commit_moves = 0;
    make_move(mover, opp, c.from1, c.to1, 0);
    if (c.from2 != -1 && make_move(mover, opp, c.from2, c.to2, 0) == -1) clear_dice();
    commit_moves = 1;
}

// One side's roll, played the way the computer plays a hand.
void play_turn(int32_t *mover, int32_t *opp) {
    int32_t held = -1, value = 0;
    if (current_dice.doubles_mark == DOUBLES_MARK_DOUBLE) {
        value = current_dice.die1;
        int32_t first = std::min(2 * value, current_dice.pips_left);
        held = current_dice.pips_left - first;
        current_dice.pips_left = first;
    }
    for (;;) {
        // A side with no candidate at all forfeits the roll, as in the game.
        commit_moves = 1;
        if (!has_legal_move(mover) && held == -1) return;
        int32_t k = timed_choice(mover, opp);
        if (k == -1) {
            no_move++;
            clear_dice();
            return;
        }
        play_quietly(mover, opp, candidates[k]);
        if (held >= 0) {
            if (held == 0) return;
            current_dice.pips_left = held;
            current_dice.die1 = value;
            current_dice.doubles_mark = DOUBLES_MARK_DOUBLE;
            held = 0;
            continue;
        }
        if (!has_legal_move(mover)) return;
    }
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
        start_position();
        game_state = GS_USER_ROLL;
        int32_t *mover = games % 2 ? user_board : computer_board;
        for (int turn = 0; turn < 2000 && user_board[OFF] < 15 && computer_board[OFF] < 15; turn++) {
            roll_dice();
            play_turn(mover, opponent_board(mover));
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
