// Tones through the desktop's sound server with the PulseAudio simple API
// (PipeWire serves it too). A tone is a square wave at the given frequency,
// played and drained before the call returns, so it blocks for its length.
// With no sound server the call still takes the tone's length, so the
// game's timing is the same with and without sound.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/qt/qt_backend.h"

namespace {

constexpr uint32_t SAMPLE_RATE = 44100;
constexpr int16_t AMPLITUDE = 6000;      // about a fifth of full scale
constexpr uint64_t RETRY_AFTER_MS = 10000;  // a failed connection is tried again after this long

pa_simple *connection = nullptr;
bool ever_tried = false;
uint64_t failed_at = 0;

// Connects on first use; after a failure, waits RETRY_AFTER_MS before trying
// again so that a missing server costs one attempt, not one per tone.
pa_simple *sound_connection() {
    if (connection) return connection;
    uint64_t now = backend_now();
    if (ever_tried && now - failed_at < RETRY_AFTER_MS) return nullptr;
    ever_tried = true;

    pa_sample_spec spec;
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = SAMPLE_RATE;
    spec.channels = 1;
    // A short target buffer keeps the tone close to its nominal length:
    // drain returns about one buffer's worth after the last sample.
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = SAMPLE_RATE * 2 / 50;  // 20 ms of 16-bit mono
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    int error = 0;
    connection = pa_simple_new(nullptr, "Velmora", PA_STREAM_PLAYBACK, nullptr, "tone", &spec, nullptr,
                               &attr, &error);
    if (!connection) failed_at = backend_now();
    return connection;
}

void fill_square_wave(std::vector<int16_t> &samples, uint32_t frequency, uint32_t ms) {
    size_t count = size_t(SAMPLE_RATE) * ms / 1000;
    samples.resize(count);
    // Half-period in samples, as a fraction, so that high notes keep their pitch.
    double half_period = frequency ? double(SAMPLE_RATE) / (2.0 * frequency) : 0.0;
    for (size_t i = 0; i < count; ++i) {
        bool high = half_period > 0.0 && (uint64_t(double(i) / half_period) & 1) == 0;
        samples[i] = frequency ? (high ? AMPLITUDE : int16_t(-AMPLITUDE)) : 0;
    }
}

}  // namespace

void backend_beep(uint32_t frequency, uint32_t ms) {
    auto start = std::chrono::steady_clock::now();
    auto end = start + std::chrono::milliseconds(ms);
    if (ms > 0) {
        if (pa_simple *pa = sound_connection()) {
            std::vector<int16_t> samples;
            fill_square_wave(samples, frequency, ms);
            int error = 0;
            bool ok = pa_simple_write(pa, samples.data(), samples.size() * sizeof(int16_t), &error) >= 0 &&
                      pa_simple_drain(pa, &error) >= 0;
            if (!ok) {
                // The server went away: drop the connection and try again later.
                pa_simple_free(pa);
                connection = nullptr;
                failed_at = backend_now();
            }
        }
    }
    // Whatever happened above, the call takes at least the tone's length.
    std::this_thread::sleep_until(end);
}
