// Temporary record of animate_piece calls, read by the rules tests until the
// real animation lands.
#pragma once
#include <cstdint>

struct AnimationCall {
    int32_t from, to, side;
};
enum { ANIMATION_TRACE_SIZE = 64 };
extern AnimationCall animation_trace[ANIMATION_TRACE_SIZE];
extern int32_t animation_trace_count;
