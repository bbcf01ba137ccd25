// Owns the program-wide random generator, a 32-bit linear congruential
// generator whose state is 1 until it is seeded; offers seeding and draws.
#pragma once
#include <cstdint>

extern uint32_t random_state;  // generator state, 1 at start-up

void random_seed(uint32_t seed);
int32_t random_next();  // 0..32767
