// The icon is written as rows of hex digits, one palette index per pixel
// (1 dark red, 9 red, B yellow, E cyan, F white), and decoded at compile time.
#include "resources/images.h"

#include <array>
#include <cstddef>

namespace {

constexpr int ICON_SIZE = 32;

constexpr const char *icon_rows[ICON_SIZE] = {
    "1F9F1BBBBB1F9F1B1BBBBB1F9F1BBBBB",
    "F9F9FBBBBBF9F9FB1BBBBBF9F9FBBBBB",
    "9F9F9BBBBB9F9F9B1BBBBB9F9F9BBBBB",
    "19F91BBBBB19F91B1BBBBB19F91BBBBB",
    "E111EEBBBEE111EB1EBBBEE111EEBBBE",
    "E111EEBBBEE111EB1EBBBEE111EEBBBE",
    "E111EEBBBEE111EB1EBBBEE111EEBBBE",
    "E111EEBBBEE111EB1EBBBEE111EEBBBE",
    "E111EEBBBEE111EB1EBBBEE111EEBBBE",
    "EE1EEEEBEEEE1EEB1EEBEEEE1EEEEBEE",
    "EE1EEEEBEEEE1EEB1EEBEEEE1EEEEBEE",
    "EE1EEEEBEEEE1EEB1EEBEEEE1EEEEBEE",
    "EE1EEEEBEEEE1EEB1EEBEEEE1EEEEBEE",
    "EEEEEEEEEEEEEEEB1EEEEEEEEEEEEEEE",
    "EEEEEEEEEEEEEEEB1EEEEEEEEEEEEEEE",
    "EEEEEEEEEEEEEEEB1EEEEEEEEEEEEEEE",
    "EEEEEEEEEEEEEEEB1EEEEEEEEEEEEEEE",
    "EEEEEEEEEEEEEEEB1EEEEEEEEEEEEEEE",
    "EEEEEEEEEEEEEEEB1EEEEEEEEEEEEEEE",
    "EEBEEEE1EEEEBEEB1EE1EEEEBEEEE1EE",
    "EEBEEEE1EEEEBEEB1EE1EEEEBEEEE1EE",
    "EEBEEEE1EEEEBEEB1EE1EEEEBEEEE1EE",
    "EEBEEEE1EEEEBEEB1EE1EEEEBEEEE1EE",
    "EBBBEE111EEBBBEB1E111EEBBBEE111E",
    "EBBBEE111EEBBBEB1E111EEBBBEE111E",
    "EBBBEE111EEBBBEB1E111EEBBBEE111E",
    "EBBBEE111EEBBBEB1E111EEBBBEE111E",
    "EBBBEE111EEBBBEB1E111EEBBBEE111E",
    "BBBBB19F91BBBBBB119F91BBBBB19F91",
    "BBBBB9F9F9BBBBBB19F9F9BBBBB9F9F9",
    "BBBBBF9F9FBBBBBB1F9F9FBBBBBF9F9F",
    "BBBBB1F9F1BBBBBB11F9F1BBBBB1F9F1",
};

constexpr uint8_t hex_digit(char c) { return uint8_t(c >= 'A' ? c - 'A' + 10 : c - '0'); }

constexpr std::array<uint8_t, ICON_SIZE * ICON_SIZE> decode_icon() {
    std::array<uint8_t, ICON_SIZE * ICON_SIZE> pixels{};
    for (int y = 0; y < ICON_SIZE; y++)
        for (int x = 0; x < ICON_SIZE; x++) pixels[size_t(y * ICON_SIZE + x)] = hex_digit(icon_rows[y][x]);
    return pixels;
}

constexpr std::array<uint8_t, ICON_SIZE * ICON_SIZE> icon_pixels = decode_icon();

// Every swatch starts with all pixels 0; they share one blank image.
constexpr uint8_t blank_swatch[SWATCH_WIDTH * SWATCH_HEIGHT] = {};

#define SWATCH(id) {id, SWATCH_WIDTH, SWATCH_HEIGHT, blank_swatch}
const BitmapImage swatch_images[SWATCH_COUNT] = {
    SWATCH(118), SWATCH(119), SWATCH(120), SWATCH(121), SWATCH(122), SWATCH(123), SWATCH(124), SWATCH(125),
    SWATCH(126), SWATCH(130), SWATCH(131), SWATCH(132), SWATCH(133), SWATCH(134), SWATCH(135), SWATCH(136),
};
#undef SWATCH

}  // namespace

const IconImage program_icon = {ICON_PROGRAM, ICON_SIZE, ICON_SIZE, icon_pixels.data()};

const int32_t swatch_bitmap_ids[SWATCH_COUNT] = {118, 119, 120, 121, 122, 123, 124, 125,
                                                 126, 130, 131, 132, 133, 134, 135, 136};

const IconImage *find_icon_image(int32_t id) { return id == ICON_PROGRAM ? &program_icon : nullptr; }

const BitmapImage *find_bitmap_image(int32_t id) {
    for (const BitmapImage &image : swatch_images)
        if (image.id == id) return &image;
    return nullptr;
}
