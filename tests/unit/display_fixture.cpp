/*
 * Puts a real window, driven by the test back end, under the display code so that tests can resize
 * it, paint it and read its pixels. Size and paint messages reach board_proc, which rebuilds and
 * renders the back buffer or copies it to the window, logging each paint in the shared paints
 * list. Messages are delivered when pump runs, so the opening and resizing helpers end with it.
 * BoardTest puts the display's globals back to a known state before each test and closes the
 * window after it.
 */
#include "display_fixture.h"

#include "control/shell.h"
#include "control/turn_flow.h"
#include "display/drag.h"
#include "display/layout.h"
#include "display/palette.h"
#include "display/render.h"
#include "platform/image.h"
#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/system.h"
#include "platform/window.h"
#include "rules/dice.h"
#include "rules/moves.h"
#include "ui/dialogs.h"
#include "ui/options.h"

std::vector<PaintRecord> paints;

namespace {

const char BOARD_CLASS[] = "VelmoraBoardTest";

intptr_t board_proc(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MSG_SIZE:
        // Before init_palette has made memory_dc there is nothing to render into, so an early size
        // message is passed over.
        if (memory_dc) {
            create_backbuffer();
            render_board();
        }
        return 0;
    case MSG_PAINT: {
        Rect r;
        // The rectangle is read before paint_window, so the record holds what was asked for.
        if (get_update_rect(window, &r)) paints.push_back(PaintRecord{r, tick_count_ms()});
        paint_window();
        return 0;
    }
    case MSG_ERASE_BACKGROUND: return 1;
    default: return default_window_proc(window, message, wparam, lparam);
    }
}

}  // namespace

void pump() {
    while (core_input_pending()) {
        Message m;
        if (!get_message(&m)) break;
        translate_message(&m);
        dispatch_message(&m);
    }
    // With the queue empty, brings on any outstanding paint; after close_board there is no window
    // to ask.
    if (main_window) update_window(main_window);
}

void create_board_window() {
    WindowClass board_class = {BOARD_CLASS, CLASS_OWN_DC, board_proc, nullptr, CURSOR_ARROW, nullptr, nullptr};
    register_class(&board_class);  // already there after the first board of a test
    client_rect = Rect{0, 0, 0, 0};
    main_window = create_window(BOARD_CLASS, "Board", WINDOW_OVERLAPPED, 10, 10, 400, 400);
    ASSERT_NE(main_window, nullptr);
    show_window(main_window, SHOW_NORMAL);
}

void open_board(int32_t width, int32_t height) {
    create_board_window();
    init_palette();
    core_queue_resize(main_window, width, height);
    pump();
    // Drops the paints of the opening itself, so a test finds only those it causes.
    paints.clear();
}

void resize_board(int32_t width, int32_t height) {
    core_queue_resize(main_window, width, height);
    pump();
}

void minimise_board() {
    show_window(main_window, SHOW_MINIMISED);
    pump();
}

void restore_board() {
    show_window(main_window, SHOW_RESTORE);
    pump();
}

// May run twice: a test can close its board and TearDown then calls this again.
void close_board() {
    free_gdi_objects();
    if (main_window) destroy_window(main_window);
    main_window = nullptr;
}

// The top byte is masked off so the result compares equal to a make_colour value.
Colour pixel(int32_t x, int32_t y) { return test_bitmap_pixel(back_buffer, x, y) & 0xFFFFFF; }

Colour test_surface_pixel(int32_t x, int32_t y) { return test_window_pixel(main_window, x, y) & 0xFFFFFF; }

std::vector<uint32_t> bitmap_pixels(Bitmap *bitmap) {
    std::vector<uint32_t> out;
    const Image *image = core_bitmap_image(bitmap);
    if (!image) return out;
    out.assign(image->bits(), image->bits() + size_t(image->width) * size_t(image->height));
    return out;
}

// Matches by size alone, 68 by 68 on the full-size board.
std::vector<PaintRecord> sprite_paints() {
    std::vector<PaintRecord> out;
    for (const PaintRecord &p : paints) {
        if (p.rect.right - p.rect.left == piece_size_dev.x && p.rect.bottom - p.rect.top == piece_size_dev.y) {
            out.push_back(p);
        }
    }
    return out;
}

void BoardTest::SetUp() {
    test_reset();
    // A fresh platform holds none of the objects an earlier test left in
    // the display's globals (a shell test ends without the destroy message).
    main_window = nullptr;
    window_dc = nullptr;
    memory_dc = nullptr;
    back_buffer = nullptr;
    held_slot = -1;
    held_owner = -1;
    drag_x = drag_y = 0;
    dragging = 0;
    sprite_visible = 0;
    anim_speed = 0;
    sound_on = 0;
    turn_side = SIDE_NONE;
    commit_moves = 1;
    user_drop = 0;
    clear_dice();
    message_text[0] = 0;
    paints.clear();
    // Also restores the start position, undoing pieces an earlier test moved.
    layout_board();
}

void BoardTest::TearDown() {
    // Closes first, while the platform that owns the objects still holds them.
    close_board();
    test_reset();
}
