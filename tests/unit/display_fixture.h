// A small board window on the test back end for the display tests: a window
// procedure that sizes, paints and records every paint, and helpers to open
// the board at a given client size.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/test/test_backend.h"
#include "platform/types.h"

struct PaintRecord {
    Rect rect;    // what the paint message was asked to copy
    uint64_t at;  // virtual clock when it came
};
extern std::vector<PaintRecord> paints;

// The client area the board window gets; the back buffer's width is one
// more (client_width).
void open_board(int32_t width, int32_t height);
// The window alone, as main_window, before the display's start-up.
void create_board_window();
void resize_board(int32_t width, int32_t height);
void close_board();
void minimise_board();
void restore_board();
void pump();  // dispatches whatever is waiting, painting included
Colour pixel(int32_t x, int32_t y);  // from the back buffer
Colour test_surface_pixel(int32_t x, int32_t y);  // what the window shows
std::vector<uint32_t> bitmap_pixels(Bitmap *bitmap);  // every pixel, row by row
// Paints whose rectangle is the size of a piece: the frames of the sprite.
std::vector<PaintRecord> sprite_paints();

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
