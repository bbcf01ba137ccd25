#include <gtest/gtest.h>

#include "control/shell.h"
#include "display/layout.h"
#include "display/palette.h"
#include "display/render.h"
#include "display_fixture.h"
#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/dialog_templates.h"
#include "rules/dice.h"

namespace {

class Palette : public BoardTest {};

// The special indices follow the desktop's colours; a window colour that is
// none of the sixteen leaves window_index at 0 (black background).
TEST_F(Palette, SpecialIndicesFromTheDesktopColours) {
    const struct {
        Colour window, text;
        int32_t window_index, text_index;
    } cases[] = {
        {make_colour(255, 255, 255), make_colour(0, 0, 0), 15, 0},
        {make_colour(0, 127, 127), make_colour(255, 255, 0), 6, 11},
        {make_colour(10, 20, 30), make_colour(1, 2, 3), 0, 15},
    };
    for (const auto &c : cases) {
        test_set_system_colour(SYSTEM_COLOUR_WINDOW, c.window);
        test_set_system_colour(SYSTEM_COLOUR_WINDOW_TEXT, c.text);
        open_board(400, 400);
        EXPECT_EQ(window_index, c.window_index);
        EXPECT_EQ(window_text_index, c.text_index);
        EXPECT_EQ(background_colour, c.window_index);
        EXPECT_EQ(black_index, 0);
        EXPECT_EQ(white_index, 15);
        EXPECT_EQ(pen_colour, 0);
        close_board();
    }
}

Colour grey_as_black(Colour c) { return c == make_colour(127, 127, 127) ? make_colour(0, 0, 0) : c; }

// Two entries the display shows alike: the later index wins.
TEST_F(Palette, LaterIndexWinsWhenColoursCoincide) {
    test_set_nearest_colour(grey_as_black);
    open_board(400, 400);
    EXPECT_EQ(black_index, 7);
    EXPECT_EQ(pen_colour, 7);
    EXPECT_EQ(device_colours[7], make_colour(0, 0, 0));
}

TEST_F(Palette, RoleDefaults) {
    open_board(400, 400);
    EXPECT_EQ(even_triangle_colour, 12);
    EXPECT_EQ(odd_triangle_colour, 11);
    EXPECT_EQ(user_piece_colours[0], 14);
    EXPECT_EQ(user_piece_colours[1], 9);
    EXPECT_EQ(user_piece_colours[2], 10);
    EXPECT_EQ(computer_piece_colours[0], 8);
    EXPECT_EQ(computer_piece_colours[1], 15);
    EXPECT_EQ(computer_piece_colours[2], 16);
    EXPECT_EQ(inset_centre_colour, 8);
    EXPECT_EQ(inset_border_colour, 17);
    EXPECT_EQ(spare_colours[0], 17);
    EXPECT_EQ(spare_colours[1], 9);
    EXPECT_EQ(spare_colours[2], 8);
    for (int32_t i = 0; i < PALETTE_SIZE; i++) EXPECT_EQ(device_colours[i], base_colours[i]) << i;
}

// Outside 0..15 a pen falls back to white and a brush to the window colour.
TEST_F(Palette, SelectionFallbacks) {
    test_set_system_colour(SYSTEM_COLOUR_WINDOW, make_colour(0, 0, 127));
    open_board(400, 400);
    ASSERT_EQ(window_index, 4);
    const int32_t bad[] = {16, 17, -1, 32767, -32768};
    for (int32_t index : bad) {
        select_pen(memory_dc, index);
        EXPECT_EQ(dc_select_pen(memory_dc, pens[0]), pens[white_index]) << index;
        select_brush(memory_dc, index);
        EXPECT_EQ(dc_select_brush(memory_dc, brushes[0]), brushes[window_index]) << index;
    }
    select_pen(memory_dc, 9);
    EXPECT_EQ(dc_select_pen(memory_dc, pens[0]), pens[9]);
}

// Whatever the display count was, one hide after start-up hides the cursor.
TEST_F(Palette, CursorCountIsExactlyZero) {
    const int32_t before[] = {-5, 0, 3};
    for (int32_t count : before) {
        while (test_cursor_count() > count) show_cursor(0);
        while (test_cursor_count() < count) show_cursor(1);
        open_board(400, 400);
        EXPECT_EQ(test_cursor_count(), 0) << count;
        EXPECT_EQ(show_cursor(0), -1);
        show_cursor(1);
        close_board();
    }
}

TEST_F(Palette, DiceSeedFromTheClock) {
    // 1700000040 s is the start of a minute; this is 56 s and 999 ms into it.
    test_set_utc(1700000040000ull + 56 * 1000 + 999);
    open_board(400, 400);
    EXPECT_EQ(random_state, 193u);  // (999 >> 2) ^ 56
}

// Every failure of the platform during start-up ends in the fatal notice
// with the platform's error code, and abandons the start-up.
TEST_F(Palette, StartUpFailuresAreFatal) {
    const struct {
        int32_t operation;
        const char *text;
    } cases[] = {
        {FAULT_WINDOW_DC, "ERROR: Unable to Obtain Device Context (code 77)"},
        {FAULT_CREATE_DC, "ERROR: Can't create Device Contexts (code 77)"},
        {FAULT_CREATE_PEN, "ERROR: Can't create Pen (code 77)"},
        {FAULT_CREATE_BRUSH, "ERROR: Can't create Brush (code 77)"},
        {FAULT_CLIENT_RECT, "ERROR: Can't Get Client size (code 77)"},
        {FAULT_CREATE_BITMAP, "ERROR: Unable to create bitmap (1) (code 77)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        create_board_window();
        test_fail_operation(c.operation, 1, 77);
        EXPECT_THROW(init_palette(), FatalErrorExit);
        ASSERT_FALSE(test_dialogs().empty());
        EXPECT_EQ(test_dialog_text(test_dialogs().back(), TEXT_NOTICE), c.text);
        close_board();
        test_reset();
    }
}

TEST_F(Palette, FreeingReleasesEverythingOnce) {
    open_board(400, 400);
    free_gdi_objects();
    EXPECT_EQ(memory_dc, nullptr);
    EXPECT_EQ(back_buffer, nullptr);
    for (int32_t i = 0; i < PALETTE_SIZE; i++) {
        EXPECT_EQ(pens[i], nullptr);
        EXPECT_EQ(brushes[i], nullptr);
    }
    free_gdi_objects();  // a second call finds nothing to free
    // Without a display the drawing calls draw nothing and do not fail.
    render_board();
    draw_slot(1, 1);
}

}  // namespace
