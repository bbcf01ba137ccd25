// The test back end: no display, a virtual clock, scripted input, and a
// record of what the user would see and hear.
#pragma once
#include <cstdint>
#include <vector>

struct ToneRecord {
    uint32_t frequency;
    uint32_t ms;
    uint64_t at;  // virtual clock when the tone started
};

void test_reset();  // empties the records and the script, clock to 0
const std::vector<ToneRecord> &test_tones();
