// The strategy library's one function, linked by import from libvelmora.so.
#pragma once
#include <cstdint>

extern "C" int32_t cost(const int32_t *mover_before, const int32_t *opp_before, const int32_t *mover_after,
                        const int32_t *opp_after);
