// The measured inputs of the default strategy's network on small positions
// whose answers can be counted by hand: both sides' frames, shots and the
// pips they cost, and escapes past the points in front of a back piece.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <utility>

#include "computer/strategy/net.h"

namespace {

// A board in its side's own frame (0 bar, 1..24, 25 off), from
// (index, count) pairs; whatever is not placed is borne off.
struct Side {
    int32_t counts[26] = {};
    Side(std::initializer_list<std::pair<int32_t, int32_t>> pieces) {
        int32_t placed = 0;
        for (auto [index, count] : pieces) {
            counts[index] += count;
            placed += count;
        }
        counts[25] += 15 - placed;
    }
};

float input(const NetInput &in, int32_t index) {
    for (int32_t k = 0; k < in.count; k++)
        if (in.index[k] == index) return in.value[k];
    return 0.0f;
}

struct FeatureCase {
    const char *name;
    Side mover, opp;
    int32_t shots, pip_loss, mover_escapes, opp_escapes, mover_back, opp_home, opp_shots, opp_pip_loss;
};

TEST(NetFeatures, CountedByHand) {
    const FeatureCase cases[] = {
        // On the bar against one point two pips in: 1-1 and 2-2 stay behind.
        {"bar against one point", {{0, 1}, {24, 14}}, {{23, 2}}, 0, 0, 34, 36, 1, 1, 0, 0},
        // The same against a closed board.
        {"bar against a closed board", {{0, 1}, {24, 14}},
         {{19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}}, 0, 0, 0, 36, 1, 6, 0, 0},
        // A blot three pips in front of an opposing piece: any 3, 1-2, 1-1.
        // The opposing blot is as exposed, but 12 pips from its start.
        {"blot in direct and combination range", {{10, 1}, {24, 14}}, {{12, 1}}, 14, 140, 36, 36, 0, 0, 14, 168},
        // Points on the way stop the combinations, and leave the opposing
        // piece 32 rolls to get past them (1-2, 1-1 and 2-2 stay). That
        // piece is hit by every roll with a 1, 2 or 3 (36 - 9).
        {"blot behind its own points", {{10, 1}, {11, 2}, {12, 2}, {24, 10}}, {{12, 1}}, 11, 110, 36, 32, 0, 0, 27, 324},
    };
    for (const FeatureCase &c : cases) {
        SCOPED_TRACE(c.name);
        NetInput in;
        net_encode(c.mover.counts, c.opp.counts, &in);
        EXPECT_FLOAT_EQ(input(in, EXTRA_CONTACT), 1.0f);
        EXPECT_FLOAT_EQ(input(in, EXTRA_SHOTS) * 36.0f, float(c.shots));
        EXPECT_NEAR(input(in, EXTRA_PIP_LOSS) * 36.0f * 12.0f, float(c.pip_loss), 1e-3);
        EXPECT_NEAR(input(in, EXTRA_MOVER_ESCAPES) * 36.0f, float(c.mover_escapes), 1e-4);
        EXPECT_NEAR(input(in, EXTRA_OPP_ESCAPES) * 36.0f, float(c.opp_escapes), 1e-4);
        EXPECT_FLOAT_EQ(input(in, EXTRA_MOVER_BACK) * 5.0f, float(c.mover_back));
        EXPECT_NEAR(input(in, EXTRA_OPP_HOME) * 6.0f, float(c.opp_home), 1e-5);
        EXPECT_NEAR(input(in, EXTRA_OPP_CLOSED) * 36.0f, float(c.opp_home * c.opp_home), 1e-4);
        EXPECT_NEAR(input(in, EXTRA_OPP_SHOTS) * 36.0f, float(c.opp_shots), 1e-4);
        EXPECT_NEAR(input(in, EXTRA_OPP_PIP_LOSS) * 36.0f * 12.0f, float(c.opp_pip_loss), 1e-3);
    }
}

// Shots and pip loss counted the slow way, by walking every opposing piece
// down die by die: a walk stops at a point the mover holds and hits every
// mover blot it lands on; each hitting roll costs the farthest-travelled
// blot it hits. m and o are both in the mover's frame (o[25] the
// opponent's bar).
void walk_exposure(const int32_t *m, const int32_t *o, int32_t *shots, int32_t *pip_loss) {
    *shots = 0;
    *pip_loss = 0;
    for (int32_t d1 = 1; d1 <= 6; d1++)
        for (int32_t d2 = d1; d2 <= 6; d2++) {
            int32_t orders[2][4] = {{d1, d2, 0, 0}, {d2, d1, 0, 0}};
            if (d1 == d2) orders[0][2] = orders[0][3] = d1;
            int32_t farthest = 0;
            for (int32_t x = 1; x <= 25; x++) {
                if (o[x] == 0) continue;
                for (const auto &order : orders) {
                    int32_t y = x;
                    for (int32_t die : order) {
                        if (die == 0) break;
                        y -= die;
                        if (y < 1 || m[y] >= 2) break;
                        if (m[y] == 1 && y > farthest) farthest = y;
                    }
                }
            }
            int32_t weight = d1 == d2 ? 1 : 2;
            if (farthest > 0) *shots += weight;
            *pip_loss += weight * farthest;
        }
}

TEST(NetFeatures, ExposureMatchesAWalkOverRandomPositions) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int32_t> point(1, 24), bar(0, 19);
    for (int32_t trial = 0; trial < 2000; trial++) {
        SCOPED_TRACE(trial);
        Side mover{}, opp{};  // all pieces off to begin with
        mover.counts[25] = opp.counts[25] = 0;
        int32_t m[26] = {}, o[26] = {};  // both in the mover's frame
        for (int32_t k = 0; k < 15; k++) {
            int32_t p = bar(gen) == 0 ? 0 : point(gen);
            mover.counts[p]++;
            m[p]++;
        }
        for (int32_t k = 0; k < 15; k++) {
            int32_t x = bar(gen) == 0 ? 25 : point(gen);
            if (x < 25 && m[x] > 0) x = 25;  // never on a point the mover holds
            opp.counts[25 - x]++;
            o[x]++;
        }
        int32_t shots, pip_loss, opp_shots, opp_pip_loss;
        walk_exposure(m, o, &shots, &pip_loss);
        // The opponent's blots, seen from its own side.
        int32_t mm[26], oo[26];
        for (int32_t i = 0; i <= 25; i++) {
            mm[i] = o[25 - i];
            oo[i] = m[25 - i];
        }
        walk_exposure(mm, oo, &opp_shots, &opp_pip_loss);
        NetInput in;
        net_encode(mover.counts, opp.counts, &in);
        if (input(in, EXTRA_CONTACT) == 0.0f) continue;  // no contact: nothing measured
        EXPECT_NEAR(input(in, EXTRA_SHOTS) * 36.0f, float(shots), 1e-4);
        EXPECT_NEAR(input(in, EXTRA_PIP_LOSS) * 36.0f * 12.0f, float(pip_loss), 2e-3);
        EXPECT_NEAR(input(in, EXTRA_OPP_SHOTS) * 36.0f, float(opp_shots), 1e-4);
        EXPECT_NEAR(input(in, EXTRA_OPP_PIP_LOSS) * 36.0f * 12.0f, float(opp_pip_loss), 2e-3);
    }
}

TEST(NetFeatures, AnchorsAreMadePointsInTheOtherHome) {
    struct AnchorCase {
        const char *name;
        Side mover, opp;
        int32_t mover_anchors, opp_anchors;
    };
    const AnchorCase cases[] = {
        // The mover holds the opponent's 5-point; the opponent holds the
        // mover's 2- and 4-points (its own 23 and 21), a blot and a point
        // outside do not count.
        {"points in both homes", {{5, 2}, {18, 2}, {24, 11}}, {{2, 2}, {4, 3}, {6, 1}, {13, 9}}, 1, 2},
        // A single piece back is no anchor.
        {"blots only", {{1, 1}, {24, 14}}, {{3, 1}, {13, 14}}, 0, 0},
    };
    for (const AnchorCase &c : cases) {
        SCOPED_TRACE(c.name);
        NetInput in;
        net_encode(c.mover.counts, c.opp.counts, &in);
        EXPECT_NEAR(input(in, EXTRA_MOVER_ANCHORS) * 3.0f, float(c.mover_anchors), 1e-5);
        EXPECT_NEAR(input(in, EXTRA_OPP_ANCHORS) * 3.0f, float(c.opp_anchors), 1e-5);
    }
}

TEST(NetFeatures, NoContactLeavesTheContactMeasurementsOut) {
    // Both sides racing home: nothing can be hit, primed or escaped.
    NetInput in;
    net_encode(Side{{20, 5}, {22, 10}}.counts, Side{{19, 4}, {23, 11}}.counts, &in);
    for (int32_t index : {int(EXTRA_CONTACT), int(EXTRA_SHOTS), int(EXTRA_PIP_LOSS), int(EXTRA_MOVER_ESCAPES),
                          int(EXTRA_OPP_ESCAPES), int(EXTRA_MOVER_PRIME), int(EXTRA_OPP_PRIME), int(EXTRA_OPP_SHOTS),
                          int(EXTRA_OPP_PIP_LOSS)})
        EXPECT_EQ(input(in, index), 0.0f) << "input " << index;
    EXPECT_FLOAT_EQ(input(in, EXTRA_MOVER_PIPS), (5 * 5 + 10 * 3) * 0.01f);
}

TEST(NetFeatures, OutOfRangeCountsStayWithinTheInputs) {
    // Counts a game never produces are read as the nearest of 0..15.
    Side wild{};
    Side other{};
    for (int32_t i = 0; i <= 25; i++) {
        wild.counts[i] = i % 2 ? 1000000 : -7;
        other.counts[i] = 99;
    }
    NetInput in;
    net_encode(wild.counts, other.counts, &in);
    ASSERT_LE(in.count, int32_t(NET_MAX_ACTIVE));
    for (int32_t k = 0; k < in.count; k++) {
        EXPECT_GE(in.index[k], 0);
        EXPECT_LT(in.index[k], int32_t(NET_INPUTS));
    }
}

TEST(NetForward, LogisticIsAccurateAndBoundedForAnySum) {
    // With no hidden weights the outputs are the logistic function of their
    // biases alone, so each bias shows one value of it.
    auto w = std::make_unique<NetWeights>();
    *w = NetWeights{};
    NetInput in;
    in.count = 0;
    const float sums[] = {0.0f, 0.5f, -1.25f, 3.0f, -7.5f, 15.0f, -30.0f, 39.9f, -45.0f, 1e30f, -1e30f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float x : sums) {
        SCOPED_TRACE(x);
        for (int32_t o = 0; o < NET_OUTPUTS; o++) w->output_bias[o] = x;
        NetOutput out;
        net_forward(w.get(), &in, &out);
        double exact = 1.0 / (1.0 + std::exp(-double(x)));
        for (int32_t o = 0; o < NET_OUTPUTS; o++) EXPECT_NEAR(out.out[o], exact, 2e-7);
    }
    // Hidden sums far outside any trained range still give activations in 0..1.
    for (int32_t h = 0; h < NET_HIDDEN; h++) w->hidden_bias[h] = h % 2 ? 1e38f : -1e38f;
    w->hidden_bias[0] = std::numeric_limits<float>::quiet_NaN();
    NetOutput out;
    net_forward(w.get(), &in, &out);
    for (int32_t h = 0; h < NET_HIDDEN; h++) {
        EXPECT_GE(out.hidden[h], 0.0f) << h;
        EXPECT_LE(out.hidden[h], 1.0f) << h;
    }
}

}  // namespace
