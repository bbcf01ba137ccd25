#include <gtest/gtest.h>

#include "rules/dice.h"

// The generator's first outputs from the start state 1 and from a seed.
TEST(RandomGenerator, SequenceFromKnownStates) {
    random_seed(1);
    EXPECT_EQ(random_next(), 41);
    EXPECT_EQ(random_next(), 18467);
    EXPECT_EQ(random_next(), 6334);
    random_seed(12345);
    uint32_t state = 12345;
    for (int i = 0; i < 100; i++) {
        state = state * 214013u + 2531011u;
        ASSERT_EQ(random_next(), int32_t((state >> 16) & 0x7FFF));
    }
}
