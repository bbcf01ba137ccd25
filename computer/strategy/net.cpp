// Input encoding and forward pass of the default strategy's network. The
// inputs are the raw position (for each side and point: one piece or more,
// two or more, three or more, and half of the rest; the bar and the pieces
// off) and measurements that a small network finds hard to learn on its own:
// both pip counts, whether contact remains, how many of the opponent's 36
// rolls hit a blot of the mover and how many pips such a hit costs on
// average, the longest prime each side holds in front of opposing pieces,
// each side's home points (also squared: the odds of dancing from the bar),
// how many rolls let each side's rearmost piece get past the points in front
// of it, how many pieces each side still has in the other's home and how
// many points it holds there, and the same shots and pip losses for the
// opponent's blots against the mover's next roll.
#include "computer/strategy/net.h"

#include <bit>

namespace {

int32_t clamp_count(int32_t v) { return v < 0 ? 0 : (v > 15 ? 15 : v); }

// Both sides in the mover's frame: m[i] the mover's count on its index i,
// o[i] the opponent's count on the mover's index i (o[25] its bar, o[0] its
// pieces off).
struct Frame {
    int32_t m[26];
    int32_t o[26];
};

void add(NetInput *in, int32_t index, float value) {
    if (value == 0.0f) return;
    in->index[in->count] = int16_t(index);
    in->value[in->count] = value;
    in->count++;
}

void encode_side(NetInput *in, int32_t base, const int32_t *counts) {
    // counts[1..24] in the side's own frame, [0] bar, [25] off.
    for (int32_t p = 1; p <= 24; p++) {
        int32_t n = counts[p];
        if (n == 0) continue;
        int32_t at = base + (p - 1) * NET_POINT_UNITS;
        add(in, at, 1.0f);
        if (n >= 2) add(in, at + 1, 1.0f);
        if (n >= 3) add(in, at + 2, 1.0f);
        if (n >= 4) add(in, at + 3, float(n - 3) * 0.5f);
    }
    add(in, base + 24 * NET_POINT_UNITS, float(counts[0]) * 0.5f);
    add(in, base + 24 * NET_POINT_UNITS + 1, float(counts[25]) * (1.0f / 15.0f));
}

bool mover_made(const Frame &f, int32_t p) { return p >= 1 && p <= 24 && f.m[p] >= 2; }
bool opp_made(const Frame &f, int32_t p) { return p >= 1 && p <= 24 && f.o[p] >= 2; }

// The 21 distinct rolls, numbered in the order d1 = 1..6, d2 = d1..6, as
// bits of a mask.
struct RollTable {
    int32_t d1[21], d2[21];
    uint32_t doubles;  // the bits of the six doubles
};

constexpr RollTable make_roll_table() {
    RollTable t{};
    int32_t r = 0;
    for (int32_t d1 = 1; d1 <= 6; d1++)
        for (int32_t d2 = d1; d2 <= 6; d2++, r++) {
            t.d1[r] = d1;
            t.d2[r] = d2;
            if (d1 == d2) t.doubles |= 1u << r;
        }
    return t;
}

constexpr RollTable ROLLS = make_roll_table();
constexpr uint32_t ALL_ROLLS = (1u << 21) - 1;

// A set of rolls counted out of 36: a double once, any other roll twice.
int32_t roll_weight(uint32_t rolls) {
    return std::popcount(rolls & ROLLS.doubles) + 2 * std::popcount(rolls & ~ROLLS.doubles);
}

bool has(uint64_t mask, int32_t bit) { return (mask >> bit) & 1u; }

// The rolls with which an opposing piece hits a mover blot. opp has bit k
// set for an opposing piece k pips above the blot (its bar included), made
// for a mover point k pips above it. A piece walks down die by die and may
// not land on a made point on the way; a double moves one piece up to four
// times.
uint32_t hitting_rolls(uint64_t opp, uint64_t made) {
    uint32_t rolls = 0;
    for (int32_t r = 0; r < 21; r++) {
        int32_t d1 = ROLLS.d1[r], d2 = ROLLS.d2[r];
        bool hit;
        if (d1 == d2) {
            hit = false;
            for (int32_t k = 1; k <= 4 && !hit; k++) {
                if (k > 1 && has(made, d1 * (k - 1))) break;  // the way down is shut from here on
                hit = has(opp, d1 * k);
            }
        } else {
            hit = has(opp, d1) || has(opp, d2) || (has(opp, d1 + d2) && (!has(made, d1) || !has(made, d2)));
        }
        if (hit) rolls |= 1u << r;
    }
    return rolls;
}

struct Exposure {
    int32_t shots;     // rolls out of 36 that hit at least one mover blot
    int32_t pip_loss;  // pips lost to those hits, summed over the 36 rolls
};

// Each roll that hits costs the pips travelled by the farthest blot it can
// hit (its index: a hit piece goes back to the bar), so the blots are taken
// from the farthest down and each roll is counted at the first blot it hits.
Exposure exposure(const Frame &f) {
    uint64_t opp = 0, made = 0;
    for (int32_t x = 1; x <= 25; x++)
        if (f.o[x] > 0) opp |= uint64_t(1) << x;
    for (int32_t p = 1; p <= 24; p++)
        if (f.m[p] >= 2) made |= uint64_t(1) << p;
    Exposure e = {0, 0};
    uint32_t unused = ALL_ROLLS;
    for (int32_t p = 24; p >= 1 && unused != 0; p--) {
        if (f.m[p] != 1) continue;
        uint32_t fresh = hitting_rolls(opp >> p, made >> p) & unused;
        int32_t weight = roll_weight(fresh);
        e.shots += weight;
        e.pip_loss += weight * p;
        unused &= ~fresh;
    }
    return e;
}

bool blocked(const Frame &f, int32_t q) { return q >= 1 && q <= 24 && f.o[q] >= 2; }

// Rolls out of 36 with which a mover piece at p (0: the bar) lands beyond
// every opposing point among the twelve in front of it.
int32_t escapes(const Frame &f, int32_t p) {
    int32_t wall = 0;
    for (int32_t q = p + 1; q <= p + 12 && q <= 24; q++)
        if (blocked(f, q)) wall = q;
    if (wall == 0) return 36;
    int32_t total = 0;
    for (int32_t d1 = 1; d1 <= 6; d1++)
        for (int32_t d2 = d1; d2 <= 6; d2++) {
            bool out = false;
            if (d1 == d2) {
                for (int32_t k = 1; k <= 4 && !blocked(f, p + d1 * k); k++)
                    if (p + d1 * k > wall) out = true;
            } else {
                int32_t far = p + d1 + d2;
                out = (p + d1 > wall && !blocked(f, p + d1)) || (p + d2 > wall && !blocked(f, p + d2)) ||
                      (far > wall && !blocked(f, far) && (!blocked(f, p + d1) || !blocked(f, p + d2)));
            }
            if (out) total += d1 == d2 ? 1 : 2;
        }
    return total;
}

// The same position seen from the opponent's side.
Frame mirrored(const Frame &f) {
    Frame g;
    for (int32_t i = 0; i <= 25; i++) {
        g.m[i] = f.o[25 - i];
        g.o[i] = f.m[25 - i];
    }
    return g;
}

int32_t rearmost(const Frame &f) {
    for (int32_t p = 0; p <= 24; p++)
        if (f.m[p] > 0) return p;
    return 25;
}

// Longest run of the mover's made points with an opposing piece behind it
// (above it in the mover's frame, the bar included).
int32_t mover_prime(const Frame &f) {
    int32_t best = 0, run = 0;
    bool behind = f.o[25] > 0;
    for (int32_t p = 24; p >= 1; p--) {
        if (mover_made(f, p)) {
            run++;
            if (behind && run > best) best = run;
        } else {
            run = 0;
        }
        if (f.o[p] > 0) behind = true;
    }
    return best;
}

// The same for the opponent's points with mover pieces behind them (below
// them in the mover's frame, the mover's bar included).
int32_t opp_prime(const Frame &f) {
    int32_t best = 0, run = 0;
    bool behind = f.m[0] > 0;
    for (int32_t p = 1; p <= 24; p++) {
        if (opp_made(f, p)) {
            run++;
            if (behind && run > best) best = run;
        } else {
            run = 0;
        }
        if (f.m[p] > 0) behind = true;
    }
    return best;
}

// The logistic function 1 / (1 + e^-x) of N values, in plain float
// arithmetic, so that the network answers the same on every system (the C
// libraries' exp functions differ in their last bits, and a cost one apart
// can change which move is chosen) and so that the compiler can work on
// several values at once. e^-x = 2^t with t = k + r, k whole and |r| <= 1/2;
// 2^r by a polynomial of degree 6 (absolute error of the result below 1e-7),
// 2^k put together from its exponent bits. Inputs are first held within
// +-40, where the result is 0 or 1 to float precision; that is a loop of its
// own so that the compiler cannot split the main loop into cases.
template <int32_t N>
void squash_all(const float *__restrict in, float *__restrict out) {
    float held[N];
    for (int32_t i = 0; i < N; i++) {
        float x = in[i] > -40.0f ? in[i] : -40.0f;  // a NaN becomes -40
        held[i] = x < 40.0f ? x : 40.0f;
    }
    for (int32_t i = 0; i < N; i++) {
        float t = held[i] * -1.44269504f;
        float k = (t + 12582912.0f) - 12582912.0f;  // t rounded to a whole number
        float r = t - k;
        float p = 1.535336188e-4f;
        p = p * r + 1.339887440e-3f;
        p = p * r + 9.618437357e-3f;
        p = p * r + 5.550332471e-2f;
        p = p * r + 2.402264791e-1f;
        p = p * r + 6.931472028e-1f;
        p = p * r + 1.0f;
        float scale = std::bit_cast<float>(uint32_t(int32_t(k) + 127) << 23);
        out[i] = 1.0f / (1.0f + p * scale);
    }
}

}  // namespace

void net_encode(const int32_t *mover, const int32_t *opp, NetInput *in) {
    Frame f;
    int32_t own_opp[26];
    for (int32_t i = 0; i <= 25; i++) {
        f.m[i] = clamp_count(mover[i]);
        own_opp[i] = clamp_count(opp[i]);
        f.o[25 - i] = own_opp[i];
    }
    in->count = 0;
    encode_side(in, 0, f.m);
    encode_side(in, NET_SIDE_INPUTS, own_opp);

    int32_t mover_pips = 0, opp_pips = 0;
    int32_t mover_rear = 25, opp_rear = 0;
    for (int32_t i = 0; i <= 24; i++) {
        mover_pips += f.m[i] * (25 - i);
        if (f.m[i] > 0 && i < mover_rear) mover_rear = i;
    }
    for (int32_t x = 1; x <= 25; x++) {
        opp_pips += f.o[x] * x;
        if (f.o[x] > 0) opp_rear = x;
    }
    int32_t mover_home = 0, opp_home = 0;
    for (int32_t p = 19; p <= 24; p++) mover_home += f.m[p] >= 2;
    for (int32_t p = 1; p <= 6; p++) opp_home += f.o[p] >= 2;
    bool contact = mover_rear < opp_rear;

    add(in, EXTRA_MOVER_PIPS, float(mover_pips) * 0.01f);
    add(in, EXTRA_OPP_PIPS, float(opp_pips) * 0.01f);
    add(in, EXTRA_CONTACT, contact ? 1.0f : 0.0f);
    if (contact) {
        Exposure e = exposure(f);
        add(in, EXTRA_SHOTS, float(e.shots) * (1.0f / 36.0f));
        add(in, EXTRA_PIP_LOSS, float(e.pip_loss) * (1.0f / (36.0f * 12.0f)));
        Frame g = mirrored(f);
        Exposure threat = exposure(g);
        add(in, EXTRA_OPP_SHOTS, float(threat.shots) * (1.0f / 36.0f));
        add(in, EXTRA_OPP_PIP_LOSS, float(threat.pip_loss) * (1.0f / (36.0f * 12.0f)));
        add(in, EXTRA_MOVER_ESCAPES, float(escapes(f, rearmost(f))) * (1.0f / 36.0f));
        add(in, EXTRA_OPP_ESCAPES, float(escapes(g, rearmost(g))) * (1.0f / 36.0f));
        add(in, EXTRA_MOVER_PRIME, float(mover_prime(f)) * (1.0f / 6.0f));
        add(in, EXTRA_OPP_PRIME, float(opp_prime(f)) * (1.0f / 6.0f));
    }
    add(in, EXTRA_MOVER_HOME, float(mover_home) * (1.0f / 6.0f));
    add(in, EXTRA_OPP_HOME, float(opp_home) * (1.0f / 6.0f));
    add(in, EXTRA_MOVER_CLOSED, float(mover_home * mover_home) * (1.0f / 36.0f));
    add(in, EXTRA_OPP_CLOSED, float(opp_home * opp_home) * (1.0f / 36.0f));
    int32_t mover_back = f.m[0], opp_back = f.o[25];
    for (int32_t p = 1; p <= 6; p++) mover_back += f.m[p];
    for (int32_t x = 19; x <= 24; x++) opp_back += f.o[x];
    add(in, EXTRA_MOVER_BACK, float(mover_back) * 0.2f);
    add(in, EXTRA_OPP_BACK, float(opp_back) * 0.2f);
    int32_t mover_anchors = 0, opp_anchors = 0;
    for (int32_t p = 1; p <= 6; p++) mover_anchors += f.m[p] >= 2;
    for (int32_t x = 19; x <= 24; x++) opp_anchors += f.o[x] >= 2;
    add(in, EXTRA_MOVER_ANCHORS, float(mover_anchors) * (1.0f / 3.0f));
    add(in, EXTRA_OPP_ANCHORS, float(opp_anchors) * (1.0f / 3.0f));
}

enum { HIDDEN_BLOCK = 16 };
static_assert(int(NET_HIDDEN) % int(HIDDEN_BLOCK) == 0, "whole blocks of hidden units");

void net_forward(const NetWeights *w, const NetInput *in, NetOutput *out) {
    // The hidden units in blocks small enough to stay in registers while
    // every input adds its share; each unit still sums in input order.
    float sum[NET_HIDDEN];
    for (int32_t base = 0; base < NET_HIDDEN; base += HIDDEN_BLOCK) {
        float block[HIDDEN_BLOCK];
        for (int32_t h = 0; h < HIDDEN_BLOCK; h++) block[h] = w->hidden_bias[base + h];
        for (int32_t k = 0; k < in->count; k++) {
            const float *row = w->hidden[in->index[k]] + base;
            float v = in->value[k];
#pragma GCC unroll 16
            for (int32_t h = 0; h < HIDDEN_BLOCK; h++) block[h] += v * row[h];
        }
        for (int32_t h = 0; h < HIDDEN_BLOCK; h++) sum[base + h] = block[h];
    }
    squash_all<NET_HIDDEN>(sum, out->hidden);
    float outer[NET_OUTPUTS];
    for (int32_t o = 0; o < NET_OUTPUTS; o++) {
        float s = w->output_bias[o];
        for (int32_t h = 0; h < NET_HIDDEN; h++) s += w->output[o][h] * out->hidden[h];
        outer[o] = s;
    }
    squash_all<NET_OUTPUTS>(outer, out->out);
}

float net_equity(const NetOutput *out) {
    return 2.0f * out->out[OUT_WIN] - 1.0f + out->out[OUT_WIN_GAMMON] - out->out[OUT_LOSE_GAMMON];
}
