// The program-wide random generator: state = state * 214013 + 2531011
// (mod 2^32), each draw being bits 16 to 30 of the new state.
#include "rules/random.h"

uint32_t random_state = 1;

void random_seed(uint32_t seed) { random_state = seed; }

int32_t random_next() {
    random_state = random_state * 214013u + 2531011u;
    return int32_t((random_state >> 16) & 0x7FFF);
}
