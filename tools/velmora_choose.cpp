// Asks the move search what the computer plays in one position, with
// whatever strategy library sits next to this program as libvelmora.so.
//
// Usage: velmora_choose [-a] DIE1 DIE2 [MOVER [OPPONENT]]
//   MOVER, OPPONENT: a side's pieces on its own indices, as index:count
//   pairs separated by commas (0 the bar, 1..24 the points, 25 borne off),
//   e.g. 1:2,12:5,17:3,19:5; "start" (the default) is the start position.
//   The computer is the mover. -a also lists every candidate the search
//   scored.
// Prints the chosen half-moves as "from1 to1 from2 to2" (-1 -1 when there is
// no second half-move), or "none".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "computer/search.h"
#include "control/turn_flow.h"
#include "rules/board.h"
#include "rules/dice.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: velmora_choose [-a] DIE1 DIE2 [MOVER [OPPONENT]]\n"
                         "  a side: index:count,... on its own indices (0 bar, 25 off), or start\n");
    return 2;
}

bool parse_int(const char *text, char **end, long low, long high, int32_t *out) {
    long v = std::strtol(text, end, 10);
    if (*end == text || v < low || v > high) return false;
    *out = int32_t(v);
    return true;
}

// Fills board from "index:count,..." or "start"; false on a malformed list.
bool parse_side(const char *text, int32_t *board) {
    for (int32_t i = 0; i < BOARD_SIZE; i++) board[i] = 0;
    if (std::strcmp(text, "start") == 0) {
        board[1] = 2;
        board[12] = 5;
        board[17] = 3;
        board[19] = 5;
        return true;
    }
    const char *p = text;
    while (*p) {
        char *end;
        int32_t index, count;
        if (!parse_int(p, &end, 0, OFF, &index) || *end != ':') return false;
        p = end + 1;
        if (!parse_int(p, &end, 0, PIECES_PER_SIDE, &count)) return false;
        board[index] = count;
        p = end;
        if (*p == ',') p++;
        else if (*p) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    bool list_all = argc > 1 && std::strcmp(argv[1], "-a") == 0;
    char **args = argv + (list_all ? 2 : 1);
    int count = argc - (list_all ? 2 : 1);
    if (count < 2 || count > 4) return usage();

    char *end;
    if (!parse_int(args[0], &end, 1, 6, &rolled_die1) || *end) return usage();
    if (!parse_int(args[1], &end, 1, 6, &rolled_die2) || *end) return usage();
    if (!parse_side(count > 2 ? args[2] : "start", computer_board)) return usage();
    if (!parse_side(count > 3 ? args[3] : "start", user_board)) return usage();
    load_dice();
    game_state = GS_COMPUTER_MOVE;

    int32_t k = choose_move(computer_board, user_board);
    if (list_all) {
        for (int32_t i = 0; i < MAX_CANDIDATES && candidates[i].from1 >= 0; i++) {
            const CandidateMove &c = candidates[i];
            std::printf("candidate %d: %d %d %d %d score %d\n", i, c.from1, c.to1, c.from2, c.to2, c.score);
        }
    }
    if (k < 0) {
        std::printf("none\n");
    } else {
        const CandidateMove &c = candidates[k];
        std::printf("%d %d %d %d\n", c.from1, c.to1, c.from2, c.to2);
    }
    return 0;
}
