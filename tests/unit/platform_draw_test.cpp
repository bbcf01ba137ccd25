// Drawing: the pixel convention of fills, ellipses, rounded rectangles and
// polygons, exclusive-or copies that undo themselves, overlapping copies,
// and the handling of bad handles and sizes.
#include <random>

#include "platform/backend.h"
#include "tests/unit/platform_fixture.h"

namespace {

const Colour paper = make_colour(0, 0, 0);
const Colour ink = make_colour(255, 0, 0);     // brush
const Colour edge = make_colour(0, 0, 255);    // pen

class DrawTest : public PlatformTest {
  public:
    DeviceContext *dc = nullptr;
    Bitmap *bitmap = nullptr;
    Pen *pen = nullptr;
    Brush *brush = nullptr;

    void SetUp() override {
        PlatformTest::SetUp();
        dc = create_memory_dc(nullptr);
        bitmap = create_bitmap(40, 30);
        ASSERT_NE(dc, nullptr);
        ASSERT_NE(bitmap, nullptr);
        dc_select_bitmap(dc, bitmap);
        pen = create_pen(edge);
        brush = create_solid_brush(ink);
        dc_select_pen(dc, pen);
        dc_select_brush(dc, brush);
    }

    bool painted(int32_t x, int32_t y) { return get_pixel(dc, x, y) != paper; }

    // The bounding box of everything painted.
    Rect painted_box() {
        Rect box{1000, 1000, -1, -1};
        for (int32_t y = 0; y < 30; y++) {
            for (int32_t x = 0; x < 40; x++) {
                if (!painted(x, y)) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
        return box;
    }
};

bool same(const Rect &a, const Rect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(DrawTest, FillsCoverLeftAndTopButNotRightAndBottom) {
    struct Case {
        Rect rect, covered;
    } cases[] = {
        {{3, 4, 10, 12}, {3, 4, 10, 12}},
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
        {{-5, -5, 2, 3}, {0, 0, 2, 3}},       // clipped at the top-left
        {{35, 25, 100, 100}, {35, 25, 40, 30}},  // and at the bottom-right
    };
    for (const Case &c : cases) {
        Rect all{0, 0, 40, 30};
        Brush *black = create_solid_brush(paper);
        fill_rect(dc, &all, black);
        fill_rect(dc, &c.rect, brush);
        Rect box = painted_box();
        EXPECT_TRUE(same(box, c.covered)) << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                          << c.rect.bottom << " covered " << box.left << "," << box.top << ","
                                          << box.right << "," << box.bottom;
        EXPECT_EQ(get_pixel(dc, c.covered.left, c.covered.top), ink);
    }
    Rect empty{10, 10, 10, 20}, inverted{20, 20, 10, 10};
    Rect all{0, 0, 40, 30};
    fill_rect(dc, &all, create_solid_brush(paper));
    fill_rect(dc, &empty, brush);
    fill_rect(dc, &inverted, brush);
    EXPECT_EQ(painted_box().right, -1);  // nothing painted
}

TEST_F(DrawTest, EllipsesAndRoundedRectanglesFillTheirBoxExactly) {
    struct Case {
        const char *shape;
        Rect box;
    } cases[] = {
        {"ellipse", {4, 3, 24, 17}},
        {"ellipse", {10, 10, 13, 12}},  // tiny
        {"ellipse", {5, 5, 6, 6}},      // one pixel
        {"round", {2, 2, 30, 20}},
        {"round", {6, 8, 9, 28}},
    };
    for (const Case &c : cases) {
        Rect all{0, 0, 40, 30};
        fill_rect(dc, &all, create_solid_brush(paper));
        if (c.shape[0] == 'e') draw_ellipse(dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
        else draw_round_rect(dc, c.box.left, c.box.top, c.box.right, c.box.bottom, 6, 6);
        EXPECT_TRUE(same(painted_box(), c.box)) << c.shape << " " << c.box.left << "," << c.box.top;
        // Left-right and top-bottom symmetric, outlined where it meets the outside.
        for (int32_t y = c.box.top; y < c.box.bottom; y++) {
            for (int32_t x = c.box.left; x < c.box.right; x++) {
                int32_t mx = c.box.left + c.box.right - 1 - x, my = c.box.top + c.box.bottom - 1 - y;
                ASSERT_EQ(painted(x, y), painted(mx, y)) << c.shape << " at " << x << "," << y;
                ASSERT_EQ(painted(x, y), painted(x, my)) << c.shape << " at " << x << "," << y;
                bool border = painted(x, y) && (!painted(x - 1, y) || !painted(x + 1, y) || !painted(x, y - 1) ||
                                                !painted(x, y + 1));
                if (border) {
                    ASSERT_EQ(get_pixel(dc, x, y), edge) << c.shape << " at " << x << "," << y;
                }
            }
        }
    }
    // A wide box has an interior in the brush colour and cut corners.
    Rect all{0, 0, 40, 30};
    fill_rect(dc, &all, create_solid_brush(paper));
    draw_ellipse(dc, 4, 3, 24, 17);
    EXPECT_EQ(get_pixel(dc, 14, 10), ink);
    EXPECT_FALSE(painted(4, 3));
    EXPECT_FALSE(painted(23, 16));
}

TEST_F(DrawTest, APolygonsFillStaysInsideItsOutlineThroughTheVertices) {
    const Point square[] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}};
    draw_polygon(dc, square, 4);
    // The outline runs through the vertex pixels: both ends included.
    EXPECT_TRUE(same(painted_box(), Rect{2, 3, 13, 10}));
    for (Point p : square) EXPECT_EQ(get_pixel(dc, p.x, p.y), edge);
    EXPECT_EQ(get_pixel(dc, 7, 6), ink);

    Rect all{0, 0, 40, 30};
    fill_rect(dc, &all, create_solid_brush(paper));
    const Point triangle[] = {{5, 2}, {25, 2}, {15, 27}};
    draw_polygon(dc, triangle, 3);
    for (int32_t y = 0; y < 30; y++) {
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < 40; x++) {
            if (!painted(x, y)) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        // Each row is one solid run that starts and ends with the pen.
        EXPECT_EQ(get_pixel(dc, first, y), edge) << "row " << y;
        EXPECT_EQ(get_pixel(dc, last, y), edge) << "row " << y;
        for (int32_t x = first; x <= last; x++) ASSERT_TRUE(painted(x, y)) << x << "," << y;
    }
    EXPECT_EQ(get_pixel(dc, 15, 27), edge);  // the apex
    EXPECT_FALSE(painted(15, 28));
}

TEST_F(DrawTest, ASelfCrossingPolygonIsFilledByTheWindingRule) {
    // A five-pointed star drawn in one stroke: its centre winds twice and
    // is filled, unlike with an even-odd rule.
    const Point star[] = {{20, 1}, {28, 27}, {6, 10}, {34, 10}, {12, 27}};
    Pen *same_as_paper = create_pen(paper);
    dc_select_pen(dc, same_as_paper);
    draw_polygon(dc, star, 5);
    EXPECT_EQ(get_pixel(dc, 20, 15), ink);
}

TEST_F(DrawTest, ExclusiveOrTwiceRestoresEveryPixel) {
    std::mt19937 random(12345);
    BitmapInfo info;
    ASSERT_TRUE(get_bitmap_info(bitmap, &info));
    EXPECT_EQ(info.bits_per_pixel, 32);
    auto *bits = static_cast<uint32_t *>(info.bits);
    for (int32_t i = 0; i < 40 * 30; i++) bits[i] = 0xFF000000u | (random() & 0xFFFFFFu);
    std::vector<Colour> before;
    for (int32_t y = 0; y < 30; y++)
        for (int32_t x = 0; x < 40; x++) before.push_back(get_pixel(dc, x, y));

    // The sprite lives in the same image, below, as the board's does; the
    // copies land partly outside the image too.
    const Point places[] = {{5, 5}, {0, 0}, {-4, 3}, {30, 25}, {36, -2}};
    for (Point p : places) {
        bit_blt(dc, p.x, p.y, 8, 6, dc, 20, 22, ROP_XOR);
        bit_blt(dc, p.x, p.y, 8, 6, dc, 20, 22, ROP_XOR);
    }
    bit_blt(dc, 3, 3, 8, 6, dc, 20, 22, ROP_XOR);
    EXPECT_NE(get_pixel(dc, 3, 3), before[3 * 40 + 3]);  // the first copy does change the board
    bit_blt(dc, 3, 3, 8, 6, dc, 20, 22, ROP_XOR);
    size_t i = 0;
    for (int32_t y = 0; y < 30; y++)
        for (int32_t x = 0; x < 40; x++) ASSERT_EQ(get_pixel(dc, x, y), before[i++]) << x << "," << y;
}

TEST_F(DrawTest, OverlappingCopiesInOneImageMoveTheBlockIntact) {
    for (int32_t y = 0; y < 30; y++) {
        for (int32_t x = 0; x < 40; x++) {
            Rect pixel{x, y, x + 1, y + 1};
            Brush *b = create_solid_brush(make_colour(x, y, 7));
            fill_rect(dc, &pixel, b);
            delete_brush(b);
        }
    }
    bit_blt(dc, 2, 3, 10, 10, dc, 0, 0, ROP_COPY);  // down and right over itself
    bit_blt(dc, 20, 10, 10, 10, dc, 22, 12, ROP_COPY);  // up and left over itself
    for (int32_t y = 0; y < 10; y++) {
        for (int32_t x = 0; x < 10; x++) {
            ASSERT_EQ(get_pixel(dc, 2 + x, 3 + y), make_colour(x, y, 7));
            ASSERT_EQ(get_pixel(dc, 20 + x, 10 + y), make_colour(22 + x, 12 + y, 7));
        }
    }
}

TEST_F(DrawTest, BadHandlesAndSizesFailWithAnErrorInsteadOfCrashing) {
    set_last_error(0);
    EXPECT_EQ(create_bitmap(0, 10), nullptr);
    EXPECT_EQ(get_last_error(), uint32_t(PLATFORM_ERROR_BAD_ARGUMENT));
    EXPECT_EQ(create_bitmap(100000, 100000), nullptr);
    EXPECT_EQ(get_last_error(), uint32_t(PLATFORM_ERROR_OUT_OF_MEMORY));

    // A deleted object is refused; a deleted bitmap leaves its context
    // drawing into nothing rather than into freed memory.
    delete_pen(pen);
    set_last_error(0);
    EXPECT_EQ(dc_select_pen(dc, pen), nullptr);
    EXPECT_EQ(get_last_error(), uint32_t(PLATFORM_ERROR_BAD_HANDLE));
    delete_bitmap(bitmap);
    Rect all{0, 0, 40, 30};
    fill_rect(dc, &all, brush);
    EXPECT_EQ(get_pixel(dc, 5, 5), 0xFFFFFFFFu);
    delete_dc(dc);
    EXPECT_EQ(get_pixel(dc, 0, 0), 0xFFFFFFFFu);
    draw_ellipse(dc, 0, 0, 10, 10);
    EXPECT_EQ(get_last_error(), uint32_t(PLATFORM_ERROR_BAD_HANDLE));

    // An icon handle that holds another kind of object (a freed icon's
    // address taken by a pen, say) is refused, not read as an icon.
    DeviceContext *canvas = create_memory_dc(nullptr);
    Bitmap *under = create_bitmap(8, 8);
    dc_select_bitmap(canvas, under);
    Pen *not_an_icon = create_pen(make_colour(1, 2, 3));
    set_last_error(0);
    draw_icon(canvas, 0, 0, reinterpret_cast<Icon *>(not_an_icon));
    EXPECT_EQ(get_last_error(), uint32_t(PLATFORM_ERROR_BAD_HANDLE));
    EXPECT_EQ(core_icon_image(reinterpret_cast<Icon *>(not_an_icon)), nullptr);
    EXPECT_EQ(get_pixel(canvas, 0, 0), paper);

    // One bitmap cannot be selected into two contexts at once.
    Bitmap *shared = create_bitmap(4, 4);
    DeviceContext *a = create_memory_dc(nullptr), *b = create_memory_dc(nullptr);
    EXPECT_NE(dc_select_bitmap(a, shared), nullptr);
    EXPECT_EQ(dc_select_bitmap(b, shared), nullptr);
    EXPECT_EQ(get_last_error(), uint32_t(PLATFORM_ERROR_IN_USE));
}

TEST_F(DrawTest, InjectedFaultsFailTheChosenCallWithTheGivenCode) {
    test_fail_operation(FAULT_CREATE_PEN, 2, 1234);
    EXPECT_NE(create_pen(ink), nullptr);
    EXPECT_EQ(create_pen(ink), nullptr);
    EXPECT_EQ(get_last_error(), 1234u);
    EXPECT_NE(create_pen(ink), nullptr);  // only that one call
}

TEST_F(DrawTest, ResourceImagesUseTheSixteenStandardColours) {
    uint8_t pixels[4 * 2] = {0, 1, 7, 8, 9, 14, 15, 0x1F};
    BitmapImage image{118, 4, 2, pixels};
    Bitmap *loaded = load_bitmap_image(&image);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(test_bitmap_pixel(loaded, 1, 0), make_colour(127, 0, 0));
    EXPECT_EQ(test_bitmap_pixel(loaded, 2, 0), make_colour(127, 127, 127));
    EXPECT_EQ(test_bitmap_pixel(loaded, 3, 0), make_colour(191, 191, 191));
    EXPECT_EQ(test_bitmap_pixel(loaded, 1, 1), make_colour(0, 255, 255));
    EXPECT_EQ(test_bitmap_pixel(loaded, 3, 1), make_colour(255, 255, 255));  // index taken modulo 16
}

// With a clip rectangle set, every kind of drawing changes only the pixels
// inside it; without one, drawing reaches the whole bitmap again.
TEST_F(DrawTest, AClipRectangleBoundsEveryKindOfDrawing) {
    const Rect clip{10, 5, 25, 20};
    DeviceContext *source = create_memory_dc(nullptr);
    Bitmap *source_bitmap = create_bitmap(40, 30);
    dc_select_bitmap(source, source_bitmap);
    Rect all{0, 0, 40, 30};
    fill_rect(source, &all, create_solid_brush(make_colour(9, 9, 9)));
    const Point triangle[] = {{0, 0}, {39, 2}, {20, 29}};
    struct Case {
        const char *name;
        std::function<void()> draw;
    } cases[] = {
        {"fill", [&] { fill_rect(dc, &all, brush); }},
        {"ellipse", [&] { draw_ellipse(dc, 0, 0, 40, 30); }},
        {"rounded rectangle", [&] { draw_round_rect(dc, 0, 0, 40, 30, 8, 8); }},
        {"polygon", [&] { draw_polygon(dc, triangle, 3); }},
        {"copy", [&] { bit_blt(dc, 0, 0, 40, 30, source, 0, 0, ROP_COPY); }},
        {"exclusive-or copy", [&] { bit_blt(dc, -3, -3, 46, 36, source, 0, 0, ROP_XOR); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rect clear{0, 0, 40, 30};
        fill_rect(dc, &clear, create_solid_brush(paper));
        set_clip_rect(dc, &clip);
        c.draw();
        Rect box = painted_box();
        EXPECT_GE(box.left, clip.left);
        EXPECT_GE(box.top, clip.top);
        EXPECT_LE(box.right, clip.right);
        EXPECT_LE(box.bottom, clip.bottom);
        EXPECT_TRUE(painted(17, 12)) << "inside the clip";
        set_clip_rect(dc, nullptr);
        c.draw();
        box = painted_box();
        EXPECT_TRUE(box.left < clip.left && box.right > clip.right) << "the whole width again";
    }
}
