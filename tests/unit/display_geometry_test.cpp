/*
 * Checks how the virtual board, 1036 by 940, is scaled to the window's client area. Each test
 * opens a board of some size and compares the device values, the ones ending in _dev, with their
 * virtual originals, through expect_geometry or by numbers worked out by hand. The cases cover
 * full, half and narrow windows, minimising and restoring, and measuring an unchanged window
 * again.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "display/layout.h"
#include "display/render.h"
#include "display_fixture.h"
#include "platform/backend.h"
#include "ui/format.h"

namespace {

// Every device coordinate against its virtual one through f.
template <typename F>
void expect_geometry(F f) {
    // The second argument of f is the axis, 0 for x and 1 for y, as the two scale separately.
    for (int32_t i = 0; i < SLOT_COUNT; i++) {
        const Slot &s = slots[i];
        SCOPED_TRACE(i);
        for (int p = 0; p < 3; p++) {
            EXPECT_EQ(s.triangle_dev[p].x, f(s.triangle[p].x, 0));
            EXPECT_EQ(s.triangle_dev[p].y, f(s.triangle[p].y, 1));
        }
        EXPECT_EQ(s.rect_dev.left, f(s.rect.left, 0));
        EXPECT_EQ(s.rect_dev.top, f(s.rect.top, 1));
        EXPECT_EQ(s.rect_dev.right, f(s.rect.right, 0));
        // A slot's device bottom is one pixel beyond the scaled value; at half size 408 gives 204
        // + 1 = 205.
        EXPECT_EQ(s.rect_dev.bottom, f(s.rect.bottom, 1) + 1);
    }
    // The two lists pair up by position, so a new size must go into both at the same place.
    const Point *virt[] = {&piece_size, &piece_cell, &ring_half, &ring_third, &ring_quarter, &ring_seventh,
                           &travel_point, &step_base, &die_size, &die1_pos, &die2_pos, &die_corner};
    const Point *dev[] = {&piece_size_dev, &piece_cell_dev, &ring_half_dev, &ring_third_dev,
                          &ring_quarter_dev, &ring_seventh_dev, &travel_point_dev, &step_base_dev,
                          &die_size_dev, &die1_pos_dev, &die2_pos_dev, &die_corner_dev};
    for (size_t i = 0; i < sizeof virt / sizeof virt[0]; i++) {
        EXPECT_EQ(dev[i]->x, f(virt[i]->x, 0)) << "size " << i;
        EXPECT_EQ(dev[i]->y, f(virt[i]->y, 1)) << "size " << i;
    }
    const Point *quads[] = {bar_frame, bar_panel, tray_frame, tray_panel};
    const Point *quads_dev[] = {bar_frame_dev, bar_panel_dev, tray_frame_dev, tray_panel_dev};
    for (int q = 0; q < 4; q++) {
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(quads_dev[q][i].x, f(quads[q][i].x, 0));
            EXPECT_EQ(quads_dev[q][i].y, f(quads[q][i].y, 1));
        }
    }
    // A face has as many pips as its number, so entries past that are not compared.
    for (int face = 1; face <= 6; face++) {
        for (int i = 0; i < face; i++) {
            EXPECT_EQ(pip_rects_dev[face][i].left, f(pip_rects[face][i].left, 0));
            EXPECT_EQ(pip_rects_dev[face][i].bottom, f(pip_rects[face][i].bottom, 1));
        }
    }
}

class Geometry : public BoardTest {};

// A client area 1035 x 939 measures as client_width 1036 (one more than the
// area); a real 1036 x 940 area measures one more still. Both are the
// virtual board pixel for pixel.
TEST_F(Geometry, FullSizeIsTheVirtualBoard) {
    const Point areas[] = {{1035, 939}, {1036, 940}};
    for (const Point &area : areas) {
        SCOPED_TRACE(area.x);
        open_board(area.x, area.y);
        EXPECT_EQ(client_width, area.x + 1);
        // With a width of 1037 a coordinate v grows by v / 1036, which is less than a pixel: 1032
        // becomes 1032.996 and truncates back to 1032. So the identity holds for both areas.
        expect_geometry([](int32_t v, int) { return v; });
        // The strip spans the six left-hand points and overlaps their rectangles slightly, which
        // end at 408 above and begin at 532 below.
        EXPECT_EQ(middle_left.left, 4);
        EXPECT_EQ(middle_left.top, 405);
        EXPECT_EQ(middle_left.right, 424);
        EXPECT_EQ(middle_left.bottom, 536);
        close_board();
    }
}

TEST_F(Geometry, HalfSizeIsExactlyHalf) {
    open_board(517, 469);
    ASSERT_EQ(client_width, 518);
    ASSERT_EQ(client_height, 470);
    // Integer division truncates as the scaling does: a ring_quarter of 17 becomes 8.
    expect_geometry([](int32_t v, int) { return v / 2; });
    const Rect &r = slots[1].rect_dev;
    EXPECT_EQ(r.left, 434);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 469);
    EXPECT_EQ(r.bottom, 205);
}

// 342 / 1036 of 68 is 22.45 and of 868 is 286.5: truncation gives 22 and
// 286 where rounding would give 22 and 287.
TEST_F(Geometry, NarrowWindowTruncates) {
    open_board(341, 600);
    ASSERT_EQ(client_width, 342);
    EXPECT_EQ(piece_size_dev.x, 22);
    EXPECT_EQ(slots[1].rect_dev.left, 286);
    EXPECT_EQ(slots[1].triangle_dev[0].x, 286);
    EXPECT_EQ(slots[1].triangle_dev[1].x, 298);  // 903 x 0.3301 = 298.1
}

TEST_F(Geometry, MinimisedThenRestored) {
    open_board(1035, 939);
    minimise_board();
    // An area of 0 still measures as 1, so every coordinate scales to a fraction below one and
    // truncates to 0.
    EXPECT_EQ(client_width, 1);
    EXPECT_EQ(client_height, 1);
    EXPECT_EQ(slots[1].rect_dev.left, 0);
    EXPECT_EQ(slots[1].rect_dev.bottom, 1);  // the extra bottom pixel
    EXPECT_EQ(piece_size_dev.x, 0);
    EXPECT_EQ(travel_point_dev.y, 0);
    // The strip height does not shrink to nothing with the rest.
    EXPECT_EQ(strip_height, 12);
    restore_board();
    EXPECT_EQ(geometry_changed, 1);
    // The full values return only because they are computed from the virtual ones, not from the
    // zeros of the minimised board.
    expect_geometry([](int32_t v, int) { return v; });
}

// The hook is a plain function with no context argument, so its text collects in a global.
std::string diag_log;
void record_diag(const char *format, ...) {
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    diag_log += text;
}

// Measuring the same client rectangle again leaves the device geometry
// alone (a value planted in it survives), but the bitmap is still rebuilt
// and reported.
TEST_F(Geometry, MeasuringTwiceChangesNothing) {
    open_board(1035, 939);
    // No scaling of the board gives a negative left edge, so a recomputation would overwrite this
    // visibly.
    slots[5].rect_dev.left = -77;
    Bitmap *before = back_buffer;
    diag_log.clear();
    DiagHook saved = diag_hook;
    // Hooked around this one call only, so the log holds no messages from opening the board.
    diag_hook = record_diag;
    create_backbuffer();
    diag_hook = saved;
    EXPECT_EQ(geometry_changed, 0);
    EXPECT_EQ(slots[5].rect_dev.left, -77);
    EXPECT_NE(back_buffer, before);
    // Compares only the text before the second message, which contains a pointer that varies by
    // run. The 4144 bytes are 1036 pixels of 4 bytes.
    EXPECT_EQ(diag_log.substr(0, diag_log.find("Bitsperpixel")),
              "Bitmap width 1036, height 1118, scanlinebyes 4144, planes 1\n");
    // The second message must start right after the first newline.
    EXPECT_EQ(diag_log.find("Bitsperpixel 32, ptr "), diag_log.find('\n') + 1);
}

}  // namespace
