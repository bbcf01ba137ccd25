// A deliberately different strategy for the replacement test: it likes
// leaving lone pieces about, the more the better, and nothing else.
#include "computer/strategy/velmora_strategy.h"

extern "C" int32_t cost(const int32_t *mover_before, const int32_t *opp_before, const int32_t *mover_after,
                        const int32_t *opp_after) {
    (void)mover_before;
    (void)opp_before;
    (void)opp_after;
    int32_t blots = 0;
    for (int32_t p = VELMORA_FIRST_POINT; p <= VELMORA_LAST_POINT; p++) blots += mover_after[p] == 1;
    return -100 * blots;
}
