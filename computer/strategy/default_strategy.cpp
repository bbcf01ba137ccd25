// Placeholder strategy until the real evaluation lands: prefers nothing.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t cost(const int32_t *, const int32_t *, const int32_t *,
                                                                const int32_t *) {
    return 0;
}
