// The platform core's own pixels: a 32-bit image, rows top to bottom with
// no padding, each pixel 0xAARRGGBB (alpha 0xFF on surfaces and bitmaps,
// meaningful on icons). Windows' surfaces, bitmaps and icons are Images, so
// the core and the test back end need no toolkit; a real back end shows
// them by pointing its own image type or a device-independent bitmap at
// the rows.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

struct Image {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;

    // A width x height image filled with colour; false (image left empty)
    // when the size is not positive or the memory is not there.
    bool allocate(int32_t w, int32_t h, uint32_t colour) {
        if (w <= 0 || h <= 0) {
            *this = Image();
            return false;
        }
        try {
            pixels.assign(size_t(w) * size_t(h), colour);
        } catch (const std::bad_alloc &) {
            *this = Image();
            return false;
        }
        width = w;
        height = h;
        return true;
    }
    bool empty() const { return width <= 0 || height <= 0; }
    int32_t bytes_per_line() const { return width * 4; }
    uint32_t *bits() { return pixels.data(); }
    const uint32_t *bits() const { return pixels.data(); }
    uint32_t *row(int32_t y) { return pixels.data() + size_t(y) * size_t(width); }
    const uint32_t *row(int32_t y) const { return pixels.data() + size_t(y) * size_t(width); }
    // The pixel at x, y; the caller keeps x and y inside the image.
    uint32_t pixel(int32_t x, int32_t y) const { return row(y)[x]; }
    void set_pixel(int32_t x, int32_t y, uint32_t colour) { row(y)[x] = colour; }
    void fill(uint32_t colour) { std::fill(pixels.begin(), pixels.end(), colour); }
};
