// The default strategy's judge: a small neural network that reads a position
// just after one side's move, with the other side to roll, and estimates the
// mover's chances: winning, winning a gammon, losing a gammon. Offers the
// input encoding, the forward pass and the equity they add up to.
#pragma once
#include <cstdint>

enum {
    NET_POINT_UNITS = 4,                          // per point and side: 1+, 2+, 3+ pieces, the rest / 2
    NET_SIDE_INPUTS = 24 * NET_POINT_UNITS + 2,   // the 24 points, the bar and the pieces off
    NET_EXTRA_INPUTS = 19,                        // measured features, listed below
    NET_INPUTS = 2 * NET_SIDE_INPUTS + NET_EXTRA_INPUTS,
    NET_HIDDEN = 128,
    NET_OUTPUTS = 3,
    NET_MAX_ACTIVE = NET_INPUTS,  // nonzero inputs at most (even for boards no game produces)
};

// The measured inputs, after both sides' raw inputs. Measurements about
// hitting, escaping and primes are zero once contact is over.
enum {
    EXTRA_MOVER_PIPS = 2 * NET_SIDE_INPUTS,  // pip counts / 100
    EXTRA_OPP_PIPS,
    EXTRA_CONTACT,        // 1 while some pieces must still pass each other
    EXTRA_SHOTS,          // opponent's rolls (of 36) that hit a mover blot / 36
    EXTRA_MOVER_PRIME,    // longest run of made points with opposing pieces behind / 6
    EXTRA_OPP_PRIME,
    EXTRA_MOVER_HOME,     // made points in the side's home / 6
    EXTRA_OPP_HOME,
    EXTRA_MOVER_ESCAPES,  // rolls (of 36) that take the rearmost piece past the points in front / 36
    EXTRA_OPP_ESCAPES,
    EXTRA_PIP_LOSS,       // pips the mover's hit blots have travelled, summed over the 36 rolls / (36 * 12)
    EXTRA_MOVER_BACK,     // pieces on the bar or in the other side's home / 5
    EXTRA_OPP_BACK,
    EXTRA_MOVER_CLOSED,   // (made home points / 6) squared: the chance that a roll stays on the bar
    EXTRA_OPP_CLOSED,
    EXTRA_OPP_SHOTS,      // the same two for the opponent's blots against the mover's next roll
    EXTRA_OPP_PIP_LOSS,
    EXTRA_MOVER_ANCHORS,  // made points in the other side's home / 3
    EXTRA_OPP_ANCHORS,
    EXTRA_END,
};
static_assert(int(EXTRA_END) == int(NET_INPUTS), "every measurement has its input");

enum { OUT_WIN = 0, OUT_WIN_GAMMON = 1, OUT_LOSE_GAMMON = 2 };

// Weights, input-major in the first layer so that a sparse input touches one
// contiguous row per nonzero value.
struct NetWeights {
    float hidden[NET_INPUTS][NET_HIDDEN];
    float hidden_bias[NET_HIDDEN];
    float output[NET_OUTPUTS][NET_HIDDEN];
    float output_bias[NET_OUTPUTS];
};

// The nonzero inputs of one position.
struct NetInput {
    int32_t count;
    int16_t index[NET_MAX_ACTIVE];
    float value[NET_MAX_ACTIVE];
};

struct NetOutput {
    float hidden[NET_HIDDEN];  // hidden activations, kept for training
    float out[NET_OUTPUTS];    // the three chances, each 0..1
};

// Encodes the position of mover (who has just moved) and opp (to roll),
// each a board of 26 counts (0 bar, 1..24, 25 off) in its own frame. Counts
// outside 0..15 are read as the nearest of those.
void net_encode(const int32_t *mover, const int32_t *opp, NetInput *in);

void net_forward(const NetWeights *w, const NetInput *in, NetOutput *out);

// The mover's expected points: a win counts 1, a gammon 2.
float net_equity(const NetOutput *out);

// The trained weights the library ships with (a generated source file).
extern const NetWeights default_net;
