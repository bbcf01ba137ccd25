// Plain types shared by every platform service and the game code.
#pragma once
#include <cstdint>

struct Point {
    int32_t x, y;
};

// Rectangles include left and top and exclude right and bottom.
struct Rect {
    int32_t left, top, right, bottom;
};

// 0x00RRGGBB
typedef uint32_t Colour;

constexpr Colour make_colour(int r, int g, int b) {
    return (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}
constexpr int colour_red(Colour c) { return int((c >> 16) & 0xFF); }
constexpr int colour_green(Colour c) { return int((c >> 8) & 0xFF); }
constexpr int colour_blue(Colour c) { return int(c & 0xFF); }

// Opaque handles, owned by the platform core.
struct Window;
struct Menu;
struct Bitmap;
struct Pen;
struct Brush;
struct DeviceContext;
struct Icon;

// Window and dialog procedures. A dialog procedure returns nonzero for a
// message it handled, 0 to leave it to the default dialog handling (the
// colour messages return a Brush* cast to intptr_t, or 0).
typedef intptr_t (*WindowProc)(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam);
typedef WindowProc DialogProc;
