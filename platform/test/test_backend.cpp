// Placeholder test back end: a virtual clock and the tone record.
#include "platform/test/test_backend.h"

#include "platform/system.h"

static std::vector<ToneRecord> tones;
static uint64_t clock_ms = 0;
static uint32_t last_error = 0;

void test_reset() {
    tones.clear();
    clock_ms = 0;
}

const std::vector<ToneRecord> &test_tones() { return tones; }

void beep(uint32_t frequency, uint32_t ms) {
    tones.push_back(ToneRecord{frequency, ms, clock_ms});
    clock_ms += ms;
}

void sleep_ms(uint32_t ms) { clock_ms += ms; }
uint64_t tick_count_ms() { return clock_ms; }
uint32_t get_last_error() { return last_error; }
void set_last_error(uint32_t code) { last_error = code; }
