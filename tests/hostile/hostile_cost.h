// The hostile tests' stand-in for the strategy library: cost() behaves as
// the running test sets, and checks every position it is shown.
#pragma once
#include <cstdint>

#include "tools/position_check.h"  // sound_board, sound_position

enum HostileKind {
    HOSTILE_NONE = 0,       // a plain library: progress and few lone pieces
    HOSTILE_INT_MIN,        // every answer INT32_MIN
    HOSTILE_INT_MAX,        // every answer INT32_MAX
    HOSTILE_CEILING,        // every answer exactly the ceiling
    HOSTILE_RANDOM,         // any 32-bit answer
    HOSTILE_WRITES,         // writes rubbish through all four arguments
    HOSTILE_SLOW,           // takes HOSTILE_SLOW_MS of the clock per call
    HOSTILE_CRASH_SEGV,     // touches memory it may not
    HOSTILE_CRASH_ABORT,    // aborts
    HOSTILE_CRASH_FPE,      // an arithmetic fault
};
enum { HOSTILE_SLOW_MS = 3 };

extern int32_t hostile_kind;
extern int64_t hostile_calls;         // cost() calls since the last reset
extern int64_t hostile_broken_calls;  // calls shown a board that is no sound position
void hostile_reset(int32_t kind);

