// Placeholder until the board display lands: records each call so the
// rules can be tested, and draws nothing.
#include "display/animation.h"

#include "display/animation_trace.h"

AnimationCall animation_trace[ANIMATION_TRACE_SIZE];
int32_t animation_trace_count = 0;

void animate_piece(int32_t from, int32_t to, int32_t side) {
    if (animation_trace_count < ANIMATION_TRACE_SIZE) {
        animation_trace[animation_trace_count] = AnimationCall{from, to, side};
    }
    animation_trace_count++;
}
