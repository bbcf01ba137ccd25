// The measured inputs of the default strategy's network on small positions
// whose answers can be counted by hand: both sides' frames, shots and the
// pips they cost, and escapes past the points in front of a back piece.
#include <gtest/gtest.h>

#include <initializer_list>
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
    int32_t shots, pip_loss, mover_escapes, opp_escapes, mover_back, opp_home;
};

TEST(NetFeatures, CountedByHand) {
    const FeatureCase cases[] = {
        // On the bar against one point two pips in: 1-1 and 2-2 stay behind.
        {"bar against one point", {{0, 1}, {24, 14}}, {{23, 2}}, 0, 0, 34, 36, 1, 1},
        // The same against a closed board.
        {"bar against a closed board", {{0, 1}, {24, 14}},
         {{19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}}, 0, 0, 0, 36, 1, 6},
        // A blot three pips in front of an opposing piece: any 3, 1-2, 1-1.
        {"blot in direct and combination range", {{10, 1}, {24, 14}}, {{12, 1}}, 14, 140, 36, 36, 0, 0},
        // Points on the way stop the combinations, and leave the opposing
        // piece 32 rolls to get past them (1-2, 1-1 and 2-2 stay).
        {"blot behind its own points", {{10, 1}, {11, 2}, {12, 2}, {24, 10}}, {{12, 1}}, 11, 110, 36, 32, 0, 0},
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
    }
}

TEST(NetFeatures, NoContactLeavesTheContactMeasurementsOut) {
    // Both sides racing home: nothing can be hit, primed or escaped.
    NetInput in;
    net_encode(Side{{20, 5}, {22, 10}}.counts, Side{{19, 4}, {23, 11}}.counts, &in);
    for (int32_t index : {int(EXTRA_CONTACT), int(EXTRA_SHOTS), int(EXTRA_PIP_LOSS), int(EXTRA_MOVER_ESCAPES),
                          int(EXTRA_OPP_ESCAPES), int(EXTRA_MOVER_PRIME), int(EXTRA_OPP_PRIME)})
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

}  // namespace
