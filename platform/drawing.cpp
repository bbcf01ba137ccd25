// Device contexts, pens, brushes, 32-bit bitmaps and icons, and the
// drawing operations on them. Shapes are rasterised here, pixel by pixel,
// so that fills and outlines follow one convention exactly:
// - a rectangle (l, t, r, b) covers x in [l, r) and y in [t, b);
// - an ellipse or rounded rectangle covers the pixels of its bounding
//   rectangle whose centres lie inside the shape; its outline is the ring of
//   those pixels that touch a pixel outside the shape;
// - a polygon's vertices are pixel positions: it covers the pixels inside
//   it by the winding rule, and its outline runs through the vertex pixels
//   and closes around the fill without gaps.
// Exclusive-or copies combine colour bits only, so a second copy restores.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core_state.h"

// ---- objects ----

void core_init_stock_objects() {
    if (core.stock_pen != nullptr) return;
    core.stock_pen = new Pen{make_colour(0, 0, 0), true};
    core.stock_brush = new Brush{make_colour(255, 255, 255), true};
    core.stock_bitmap = new Bitmap{Image(), nullptr, true};
    core.stock_bitmap->image.allocate(1, 1, 0xFF000000u);
    core_register(core.stock_pen);
    core_register(core.stock_brush);
    core_register(core.stock_bitmap);
}

static std::vector<Pen *> pens;
static std::vector<Brush *> brushes;
static std::vector<Bitmap *> bitmaps;
static std::vector<Icon *> icons;

template <typename T> static void drop(std::vector<T *> &list, T *object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

void core_free_drawing_objects() {
    for (Pen *p : pens) delete p;
    for (Brush *b : brushes) delete b;
    for (Bitmap *b : bitmaps) delete b;
    for (Icon *i : icons) delete i;
    pens.clear();
    brushes.clear();
    bitmaps.clear();
    icons.clear();
    for (DeviceContext *dc : core.dcs) {
        if (dc->window == nullptr) delete dc;
    }
    core.dcs.clear();
    delete core.stock_pen;
    delete core.stock_brush;
    delete core.stock_bitmap;
    core.stock_pen = nullptr;
    core.stock_brush = nullptr;
    core.stock_bitmap = nullptr;
    for (Icon *&icon : core.system_icons) {
        delete icon;
        icon = nullptr;
    }
}

bool core_valid_dc(DeviceContext *dc) {
    if (dc == nullptr || !core_alive(dc)) return core_fail(PLATFORM_ERROR_BAD_HANDLE);
    return std::find(core.dcs.begin(), core.dcs.end(), dc) != core.dcs.end() || core_fail(PLATFORM_ERROR_BAD_HANDLE);
}

static bool valid_bitmap(Bitmap *bitmap) {
    return (bitmap != nullptr && core_alive(bitmap) &&
            (bitmap == core.stock_bitmap || std::find(bitmaps.begin(), bitmaps.end(), bitmap) != bitmaps.end())) ||
           core_fail(PLATFORM_ERROR_BAD_HANDLE);
}

Image *core_dc_target(DeviceContext *dc) {
    if (dc->window != nullptr) return &dc->window->surface;
    return dc->bitmap ? &dc->bitmap->image : nullptr;
}

void core_dc_changed(DeviceContext *dc, const Rect &rect) {
    if (dc->window == nullptr) return;
    Rect client{0, 0, dc->window->surface.width, dc->window->surface.height};
    Rect area = rect_intersect(rect, client);
    if (!rect_empty(area)) backend_present(dc->window, &area);
}

DeviceContext *get_window_dc(Window *window) {
    if (!core_valid_window(window)) return nullptr;
    if (core_faulted(FAULT_WINDOW_DC)) return nullptr;
    return window->own_dc;
}

DeviceContext *create_memory_dc(DeviceContext *compatible) {
    if (compatible != nullptr && !core_valid_dc(compatible)) return nullptr;
    if (core_faulted(FAULT_CREATE_DC)) return nullptr;
    core_init_stock_objects();
    DeviceContext *dc = new DeviceContext{nullptr,     core.stock_bitmap, core.stock_pen, core.stock_brush,
                                          make_colour(255, 255, 255), false, Point{0, 0}, Point{1, 1},
                                          false,       Rect{0, 0, 0, 0}};
    core_register(dc);
    core.dcs.push_back(dc);
    return dc;
}

void delete_dc(DeviceContext *dc) {
    if (!core_valid_dc(dc)) return;
    if (dc->window != nullptr) {
        core_fail(PLATFORM_ERROR_BAD_HANDLE);  // a window's own context lives as long as the window
        return;
    }
    if (dc->bitmap != nullptr && dc->bitmap != core.stock_bitmap) dc->bitmap->selected_in = nullptr;
    drop(core.dcs, dc);
    core_forget(dc);
    delete dc;
}

static const int32_t max_bitmap_side = 16384;

Bitmap *create_bitmap(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return nullptr;
    }
    if (width > max_bitmap_side || height > max_bitmap_side) {
        core_fail(PLATFORM_ERROR_OUT_OF_MEMORY);
        return nullptr;
    }
    if (core_faulted(FAULT_CREATE_BITMAP)) return nullptr;
    Image image;
    if (!image.allocate(width, height, 0xFF000000u)) {
        core_fail(PLATFORM_ERROR_OUT_OF_MEMORY);
        return nullptr;
    }
    Bitmap *bitmap = new Bitmap{std::move(image), nullptr, false};
    core_register(bitmap);
    bitmaps.push_back(bitmap);
    return bitmap;
}

Bitmap *create_compatible_bitmap(DeviceContext *dc, int32_t width, int32_t height) {
    if (dc != nullptr && !core_valid_dc(dc)) return nullptr;
    return create_bitmap(width, height);
}

void delete_bitmap(Bitmap *bitmap) {
    if (!valid_bitmap(bitmap) || bitmap->stock) return;
    // Still selected: the context falls back to its empty bitmap rather
    // than drawing into freed memory.
    if (bitmap->selected_in != nullptr && core_alive(bitmap->selected_in)) {
        bitmap->selected_in->bitmap = core.stock_bitmap;
    }
    drop(bitmaps, bitmap);
    core_forget(bitmap);
    delete bitmap;
}

Bitmap *dc_select_bitmap(DeviceContext *dc, Bitmap *bitmap) {
    if (!core_valid_dc(dc) || !valid_bitmap(bitmap)) return nullptr;
    if (dc->window != nullptr) {
        core_fail(PLATFORM_ERROR_BAD_HANDLE);
        return nullptr;
    }
    if (bitmap->selected_in != nullptr && bitmap->selected_in != dc && !bitmap->stock) {
        core_fail(PLATFORM_ERROR_IN_USE);
        return nullptr;
    }
    Bitmap *previous = dc->bitmap;
    if (previous != nullptr && !previous->stock) previous->selected_in = nullptr;
    dc->bitmap = bitmap;
    if (!bitmap->stock) bitmap->selected_in = dc;
    return previous;
}

int32_t get_bitmap_info(Bitmap *bitmap, BitmapInfo *info) {
    if (info == nullptr) return core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
    if (!valid_bitmap(bitmap)) return 0;
    *info = BitmapInfo{bitmap->image.width, bitmap->image.height, bitmap->image.bytes_per_line(), 1, 32,
                       bitmap->image.bits()};
    return 1;
}

Colour get_pixel(DeviceContext *dc, int32_t x, int32_t y) {
    if (!core_valid_dc(dc)) return 0xFFFFFFFFu;
    Image *image = core_dc_target(dc);
    if (image == nullptr || x < 0 || y < 0 || x >= image->width || y >= image->height) return 0xFFFFFFFFu;
    return image->pixel(x, y) & 0xFFFFFFu;
}

Pen *create_pen(Colour colour) {
    if (core_faulted(FAULT_CREATE_PEN)) return nullptr;
    Pen *pen = new Pen{colour & 0xFFFFFFu, false};
    core_register(pen);
    pens.push_back(pen);
    return pen;
}

Brush *create_solid_brush(Colour colour) {
    if (core_faulted(FAULT_CREATE_BRUSH)) return nullptr;
    Brush *brush = new Brush{colour & 0xFFFFFFu, false};
    core_register(brush);
    brushes.push_back(brush);
    return brush;
}

static bool valid_pen(Pen *pen) {
    return (pen != nullptr && core_alive(pen) &&
            (pen == core.stock_pen || std::find(pens.begin(), pens.end(), pen) != pens.end())) ||
           core_fail(PLATFORM_ERROR_BAD_HANDLE);
}

static bool valid_brush(Brush *brush) {
    return (brush != nullptr && core_alive(brush) &&
            (brush == core.stock_brush || std::find(brushes.begin(), brushes.end(), brush) != brushes.end())) ||
           core_fail(PLATFORM_ERROR_BAD_HANDLE);
}

void delete_pen(Pen *pen) {
    if (!valid_pen(pen) || pen->stock) return;
    for (DeviceContext *dc : core.dcs) {
        if (dc->pen == pen) dc->pen = core.stock_pen;
    }
    drop(pens, pen);
    core_forget(pen);
    delete pen;
}

void delete_brush(Brush *brush) {
    if (!valid_brush(brush) || brush->stock) return;
    for (DeviceContext *dc : core.dcs) {
        if (dc->brush == brush) dc->brush = core.stock_brush;
    }
    drop(brushes, brush);
    core_forget(brush);
    delete brush;
}

Pen *dc_select_pen(DeviceContext *dc, Pen *pen) {
    if (!core_valid_dc(dc) || !valid_pen(pen)) return nullptr;
    Pen *previous = dc->pen;
    dc->pen = pen;
    return previous;
}

Brush *dc_select_brush(DeviceContext *dc, Brush *brush) {
    if (!core_valid_dc(dc) || !valid_brush(brush)) return nullptr;
    Brush *previous = dc->brush;
    dc->brush = brush;
    return previous;
}

void set_brush_origin(DeviceContext *dc, int32_t x, int32_t y) {
    if (core_valid_dc(dc)) dc->brush_origin = Point{x, y};
}

Colour nearest_colour(DeviceContext *dc, Colour colour) {
    if (!core_valid_dc(dc)) return 0xFFFFFFFFu;
    colour &= 0xFFFFFFu;
    return core_nearest_colour_hook ? (core_nearest_colour_hook(colour) & 0xFFFFFFu) : colour;
}

void set_background_colour(DeviceContext *dc, Colour colour) {
    if (core_valid_dc(dc)) dc->background = colour & 0xFFFFFFu;
}

void set_transparent_background(DeviceContext *dc, int32_t transparent) {
    if (core_valid_dc(dc)) dc->transparent = transparent != 0;
}

// Solid brushes and 1-pixel pens: the fill mode is always winding.
void set_winding_fill(DeviceContext *dc) { core_valid_dc(dc); }

void set_unit_mapping(DeviceContext *dc, int32_t width, int32_t height) {
    if (core_valid_dc(dc)) dc->unit_extent = Point{width, height};
}

void set_clip_rect(DeviceContext *dc, const Rect *rect) {
    if (!core_valid_dc(dc)) return;
    dc->clipped = rect != nullptr;
    dc->clip = rect != nullptr ? *rect : Rect{0, 0, 0, 0};
}

// ---- rasterising ----

namespace {
// One drawing operation's target and its clipped, recorded extent.
struct Canvas {
    Image *image;
    int32_t width, height;
    Rect touched;
    uint32_t *bits;
    size_t stride;  // pixels per row
    Rect clip;  // the pixels drawing may change: the image, within the context's clip

    uint32_t *row(int32_t y) { return bits + stride * size_t(y); }

    void span(int32_t y, int32_t x0, int32_t x1, uint32_t colour) {  // [x0, x1)
        if (y < clip.top || y >= clip.bottom) return;
        x0 = std::max(x0, clip.left);
        x1 = std::min(x1, clip.right);
        if (x1 <= x0) return;
        std::fill(row(y) + x0, row(y) + x1, 0xFF000000u | colour);
        if (touched.right <= touched.left) {
            touched = Rect{x0, y, x1, y + 1};
            return;
        }
        touched.left = std::min(touched.left, x0);
        touched.right = std::max(touched.right, x1);
        touched.top = std::min(touched.top, y);
        touched.bottom = std::max(touched.bottom, y + 1);
    }
    void dot(int32_t x, int32_t y, uint32_t colour) { span(y, x, x + 1, colour); }
};

bool canvas_for(DeviceContext *dc, Canvas *canvas) {
    if (!core_valid_dc(dc)) return false;
    Image *image = core_dc_target(dc);
    if (image == nullptr || image->empty()) return false;
    Rect whole{0, 0, image->width, image->height};
    *canvas = Canvas{image,         image->width,         image->height, Rect{0, 0, 0, 0},
                     image->bits(), size_t(image->width), dc->clipped ? rect_intersect(whole, dc->clip) : whole};
    return true;
}

// Spans of a shape inside a bounding rectangle, one row at a time: for
// row y, [left[y], right[y]) is covered (empty when right <= left).
struct Spans {
    int32_t top;
    std::vector<int32_t> left, right;
};

// Fills the shape with the brush colour and paints its boundary ring (the
// covered pixels with an uncovered 4-neighbour) with the pen colour. A
// row's ring is its two ends and whatever part of it the rows above and
// below do not both cover. Rows outside the canvas are skipped.
void paint_spans(Canvas &canvas, const Spans &s, uint32_t fill, uint32_t outline) {
    size_t rows = s.left.size();
    for (size_t row = 0; row < rows; row++) {
        int32_t y = s.top + int32_t(row);
        if (y < 0 || y >= canvas.height) continue;
        int32_t l = s.left[row], r = s.right[row];
        if (r <= l) continue;
        bool above = row > 0 && s.right[row - 1] > s.left[row - 1];
        bool below = row + 1 < rows && s.right[row + 1] > s.left[row + 1];
        // The inner part [m0, m1) has covered neighbours on all four sides.
        int32_t m0 = l + 1, m1 = r - 1;
        if (above && below) {
            m0 = std::max({m0, s.left[row - 1], s.left[row + 1]});
            m1 = std::min({m1, s.right[row - 1], s.right[row + 1]});
        } else {
            m1 = m0;
        }
        if (m1 > m0) {
            canvas.span(y, l, m0, outline);
            canvas.span(y, m0, m1, fill);
            canvas.span(y, m1, r, outline);
        } else {
            canvas.span(y, l, r, outline);
        }
    }
}

// Spans of the ellipse inscribed in [l, r) x [t, b): a pixel is in when its
// centre lies inside. Each row's span is symmetric about the centre.
Spans ellipse_spans(int64_t l, int64_t t, int64_t r, int64_t b, int32_t clip_top, int32_t clip_bottom) {
    Spans s;
    int64_t top = std::max<int64_t>(t, clip_top - 1);
    int64_t bottom = std::min<int64_t>(b, clip_bottom + 1);
    s.top = int32_t(top);
    double cx = (double(l) + double(r)) / 2.0, cy = (double(t) + double(b)) / 2.0;
    double a = (double(r) - double(l)) / 2.0, c = (double(b) - double(t)) / 2.0;
    for (int64_t y = top; y < bottom; y++) {
        double dy = (double(y) + 0.5 - cy) / c;
        double k = 1.0 - dy * dy;
        if (k < 0) {
            s.left.push_back(0);
            s.right.push_back(0);
            continue;
        }
        double half = a * std::sqrt(k);
        // Pixel x is in when |x + 0.5 - cx| <= half.
        int64_t x0 = int64_t(std::ceil(cx - half - 0.5));
        int64_t x1 = int64_t(std::floor(cx + half - 0.5)) + 1;
        x0 = std::max(x0, l);
        x1 = std::min(x1, r);
        s.left.push_back(int32_t(std::clamp<int64_t>(x0, INT32_MIN / 2, INT32_MAX / 2)));
        s.right.push_back(int32_t(std::clamp<int64_t>(x1, INT32_MIN / 2, INT32_MAX / 2)));
    }
    return s;
}
}  // namespace

static Rect normalised(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void fill_rect(DeviceContext *dc, const Rect *rect, Brush *brush) {
    Canvas canvas;
    if (rect == nullptr || !valid_brush(brush) || !canvas_for(dc, &canvas)) return;
    Rect area = rect_intersect(*rect, canvas.clip);
    if (rect_empty(area)) return;
    // One row is filled, the others are copies of it.
    canvas.span(area.top, area.left, area.right, brush->colour);
    size_t bytes = size_t(area.right - area.left) * 4;
    const uint32_t *first = canvas.row(area.top) + area.left;
    for (int32_t y = area.top + 1; y < area.bottom; y++) std::memcpy(canvas.row(y) + area.left, first, bytes);
    core_dc_changed(dc, area);
}

void draw_ellipse(DeviceContext *dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Canvas canvas;
    if (!canvas_for(dc, &canvas)) return;
    Rect box = normalised(left, top, right, bottom);
    if (rect_empty(box)) return;
    Spans s = ellipse_spans(box.left, box.top, box.right, box.bottom, 0, canvas.height);
    paint_spans(canvas, s, dc->brush->colour, dc->pen->colour);
    core_dc_changed(dc, canvas.touched);
}

void draw_round_rect(DeviceContext *dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t ellipse_width, int32_t ellipse_height) {
    Canvas canvas;
    if (!canvas_for(dc, &canvas)) return;
    Rect box = normalised(left, top, right, bottom);
    if (rect_empty(box)) return;
    int64_t w = int64_t(box.right) - box.left, h = int64_t(box.bottom) - box.top;
    int64_t ew = std::clamp<int64_t>(ellipse_width, 0, w), eh = std::clamp<int64_t>(ellipse_height, 0, h);
    Spans s;
    int32_t top_row = std::max(box.top, -1);
    int32_t bottom_row = std::min(box.bottom, canvas.height + 1);
    s.top = top_row;
    // The corners are the quarters of an ew x eh ellipse; between them the
    // rows run straight across.
    Spans corners = ellipse_spans(0, 0, ew, eh, 0, int32_t(eh));
    for (int32_t y = top_row; y < bottom_row; y++) {
        int64_t row = int64_t(y) - box.top;
        int64_t inset = 0;
        if (ew > 0 && eh > 0) {
            int64_t corner_row = -1;
            if (row < eh / 2) corner_row = row;
            else if (row >= h - eh / 2) corner_row = eh - (h - row);
            if (corner_row >= 0 && corner_row < int64_t(corners.left.size())) {
                int32_t l = corners.left[size_t(corner_row)], r = corners.right[size_t(corner_row)];
                inset = r > l ? l : ew / 2 + 1;
            }
        }
        int64_t x0 = box.left + inset, x1 = int64_t(box.right) - inset;
        s.left.push_back(int32_t(x0));
        s.right.push_back(int32_t(std::max(x1, x0)));
    }
    paint_spans(canvas, s, dc->brush->colour, dc->pen->colour);
    core_dc_changed(dc, canvas.touched);
}

// Pixels of a line between two pixel positions, both ends included, walking
// the longer axis; only the part inside the canvas is visited.
static void line_pixels(Canvas &canvas, Point a, Point b, uint32_t colour) {
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    if (std::llabs(dx) >= std::llabs(dy)) {
        if (dx == 0) {
            canvas.dot(a.x, a.y, colour);
            return;
        }
        if (dx < 0) {
            std::swap(a, b);
            dx = -dx;
            dy = -dy;
        }
        int64_t from = std::max<int64_t>(a.x, 0), to = std::min<int64_t>(b.x, canvas.width - 1);
        for (int64_t x = from; x <= to; x++) {
            // y = a.y + round((x - a.x) * dy / dx), halves rounded up.
            int64_t num = 2 * (x - a.x) * dy + dx;
            int64_t den = 2 * dx;
            int64_t q = num >= 0 ? num / den : -((-num + den - 1) / den);
            canvas.dot(int32_t(x), int32_t(a.y + q), colour);
        }
    } else {
        if (dy < 0) {
            std::swap(a, b);
            dx = -dx;
            dy = -dy;
        }
        int64_t from = std::max<int64_t>(a.y, 0), to = std::min<int64_t>(b.y, canvas.height - 1);
        for (int64_t y = from; y <= to; y++) {
            int64_t num = 2 * (y - a.y) * dx + dy;
            int64_t den = 2 * dy;
            int64_t q = num >= 0 ? num / den : -((-num + den - 1) / den);
            canvas.dot(int32_t(a.x + q), int32_t(y), colour);
        }
    }
}

void draw_polygon(DeviceContext *dc, const Point *points, int32_t count) {
    Canvas canvas;
    if (points == nullptr || count < 2 || count > 65536) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return;
    }
    if (!canvas_for(dc, &canvas)) return;
    // Fill: vertices are pixel positions, and pixel (x, y) is in when that
    // position has a nonzero winding number (edges hold their top end).
    int64_t top = points[0].y, bottom = points[0].y;
    for (int32_t i = 1; i < count; i++) {
        top = std::min<int64_t>(top, points[i].y);
        bottom = std::max<int64_t>(bottom, points[i].y);
    }
    std::vector<std::pair<double, int32_t>> crossings;
    int32_t first_row = int32_t(std::max<int64_t>(top, 0)), end_row = int32_t(std::min<int64_t>(bottom, canvas.height));
    for (int32_t y = first_row; y < end_row; y++) {
        crossings.clear();
        for (int32_t i = 0; i < count; i++) {
            Point p = points[i], q = points[(i + 1) % count];
            if (p.y == q.y) continue;
            bool down = q.y > p.y;
            int32_t y0 = down ? p.y : q.y, y1 = down ? q.y : p.y;
            if (y < y0 || y >= y1) continue;
            double x = p.x + (double(y) - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        if (crossings.empty()) continue;
        std::sort(crossings.begin(), crossings.end());
        int32_t winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); i++) {
            winding += crossings[i].second;
            if (winding == 0) continue;
            // Pixels x with from <= x < to.
            double lo = std::clamp(std::ceil(crossings[i].first), -1.0, double(canvas.width) + 1);
            double hi = std::clamp(std::ceil(crossings[i + 1].first), -1.0, double(canvas.width) + 1);
            canvas.span(y, int32_t(lo), int32_t(hi), dc->brush->colour);
        }
    }
    for (int32_t i = 0; i < count; i++) line_pixels(canvas, points[i], points[(i + 1) % count], dc->pen->colour);
    core_dc_changed(dc, canvas.touched);
}

void bit_blt(DeviceContext *dst, int32_t x, int32_t y, int32_t width, int32_t height, DeviceContext *src,
             int32_t src_x, int32_t src_y, int32_t rop) {
    Canvas to, from;
    if (!canvas_for(dst, &to) || !canvas_for(src, &from)) return;
    if (width <= 0 || height <= 0 || (rop != ROP_COPY && rop != ROP_XOR)) return;
    // Clip the block so that both its source and its destination are inside.
    int64_t x0 = 0, y0 = 0, x1 = width, y1 = height;
    x0 = std::max<int64_t>({x0, -int64_t(x), -int64_t(src_x)});
    y0 = std::max<int64_t>({y0, -int64_t(y), -int64_t(src_y)});
    x1 = std::min<int64_t>({x1, int64_t(to.width) - x, int64_t(from.width) - src_x});
    y1 = std::min<int64_t>({y1, int64_t(to.height) - y, int64_t(from.height) - src_y});
    // and the destination within its clip.
    x0 = std::max<int64_t>(x0, int64_t(to.clip.left) - x);
    y0 = std::max<int64_t>(y0, int64_t(to.clip.top) - y);
    x1 = std::min<int64_t>(x1, int64_t(to.clip.right) - x);
    y1 = std::min<int64_t>(y1, int64_t(to.clip.bottom) - y);
    if (x1 <= x0 || y1 <= y0) return;
    size_t n = size_t(x1 - x0);
    std::vector<uint32_t> row(n);
    // Rows go in the order that never reads a row already written when
    // source and destination overlap in one image.
    bool upward = to.image == from.image && y > src_y;
    for (int64_t k = 0; k < y1 - y0; k++) {
        int64_t i = upward ? (y1 - 1 - k) : (y0 + k);
        const uint32_t *s = from.row(int32_t(src_y + i)) + src_x + x0;
        std::memcpy(row.data(), s, n * 4);
        uint32_t *d = to.row(int32_t(y + i)) + x + x0;
        if (rop == ROP_COPY) {
            for (size_t j = 0; j < n; j++) d[j] = 0xFF000000u | row[j];
        } else {
            for (size_t j = 0; j < n; j++) d[j] = 0xFF000000u | ((d[j] ^ row[j]) & 0xFFFFFFu);
        }
    }
    core_dc_changed(dst, Rect{int32_t(x + x0), int32_t(y + y0), int32_t(x + x1), int32_t(y + y1)});
}

// ---- icons and resource bitmaps ----

// The colours of palette indices in resource images.
const Colour standard_colours[16] = {
    make_colour(0, 0, 0),       make_colour(127, 0, 0),     make_colour(0, 127, 0),   make_colour(127, 127, 0),
    make_colour(0, 0, 127),     make_colour(127, 0, 127),   make_colour(0, 127, 127), make_colour(127, 127, 127),
    make_colour(191, 191, 191), make_colour(255, 0, 0),     make_colour(0, 255, 0),   make_colour(255, 255, 0),
    make_colour(0, 0, 255),     make_colour(255, 0, 255),   make_colour(0, 255, 255), make_colour(255, 255, 255),
};

static bool image_fits(int32_t width, int32_t height, const uint8_t *pixels) {
    return pixels != nullptr && width > 0 && height > 0 && width <= 1024 && height <= 1024;
}

Icon *create_icon(const IconImage *image) {
    if (image == nullptr || !image_fits(image->width, image->height, image->pixels)) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return nullptr;
    }
    if (core_faulted(FAULT_LOAD_ICON)) return nullptr;
    Image pixels;
    if (!pixels.allocate(image->width, image->height, 0u)) {
        core_fail(PLATFORM_ERROR_OUT_OF_MEMORY);
        return nullptr;
    }
    for (int32_t y = 0; y < image->height; y++) {
        uint32_t *row = pixels.row(y);
        for (int32_t x = 0; x < image->width; x++) {
            row[x] = 0xFF000000u | standard_colours[image->pixels[y * image->width + x] & 15];
        }
    }
    Icon *icon = new Icon{std::move(pixels), false};
    core_register(icon);
    icons.push_back(icon);
    return icon;
}

Bitmap *load_bitmap_image(const BitmapImage *image) {
    if (image == nullptr || !image_fits(image->width, image->height, image->pixels)) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return nullptr;
    }
    if (core_faulted(FAULT_LOAD_BITMAP)) return nullptr;
    Bitmap *bitmap = create_bitmap(image->width, image->height);
    if (bitmap == nullptr) return nullptr;
    for (int32_t y = 0; y < image->height; y++) {
        uint32_t *row = bitmap->image.row(y);
        for (int32_t x = 0; x < image->width; x++) {
            row[x] = 0xFF000000u | standard_colours[image->pixels[y * image->width + x] & 15];
        }
    }
    return bitmap;
}

// An icon this core made and has not freed: one of the loaded icons or a
// system icon (an address alone may since hold another kind of object).
static bool valid_icon(Icon *icon) {
    if (icon == nullptr || !core_alive(icon)) return false;
    for (Icon *system : core.system_icons)
        if (system == icon) return true;
    return std::find(icons.begin(), icons.end(), icon) != icons.end();
}

// Icons are drawn over what is there, their transparent pixels left out.
void draw_icon(DeviceContext *dc, int32_t x, int32_t y, Icon *icon) {
    Canvas canvas;
    if (!valid_icon(icon)) {
        core_fail(PLATFORM_ERROR_BAD_HANDLE);
        return;
    }
    if (!canvas_for(dc, &canvas)) return;
    for (int32_t row = 0; row < icon->image.height; row++) {
        const uint32_t *s = icon->image.row(row);
        for (int32_t col = 0; col < icon->image.width; col++) {
            if ((s[col] >> 24) >= 0x80) canvas.dot(x + col, y + row, s[col] & 0xFFFFFFu);
        }
    }
    core_dc_changed(dc, canvas.touched);
}

const Image *core_bitmap_image(Bitmap *bitmap) {
    return bitmap != nullptr && core_alive(bitmap) ? &bitmap->image : nullptr;
}

const Image *core_icon_image(Icon *icon) { return valid_icon(icon) ? &icon->image : nullptr; }

// Our own plain drawings of the two system icons, for back ends that give none.
static Icon *built_in_icon(int32_t which) {
    Image image;
    image.allocate(32, 32, 0u);
    uint32_t disc = which == SYSTEM_ICON_QUESTION ? 0xFF2060C0u : 0xFF1E50B4u;
    for (int32_t y = 0; y < 32; y++) {
        for (int32_t x = 0; x < 32; x++) {
            double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
            if (dx * dx + dy * dy <= 15.0 * 15.0) image.set_pixel(x, y, disc);
        }
    }
    auto block = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
        for (int32_t y = t; y < b; y++)
            for (int32_t x = l; x < r; x++) image.set_pixel(x, y, 0xFFFFFFFFu);
    };
    if (which == SYSTEM_ICON_QUESTION) {
        block(11, 7, 21, 10);  // a question mark from blocks
        block(18, 10, 21, 15);
        block(14, 15, 21, 18);
        block(14, 18, 17, 21);
        block(14, 23, 17, 26);
    } else {
        block(14, 7, 18, 11);  // an "i"
        block(14, 13, 18, 25);
        block(12, 23, 20, 25);
    }
    return new Icon{std::move(image), true};
}

Icon *load_system_icon(int32_t which) {
    if (which != SYSTEM_ICON_INFORMATION && which != SYSTEM_ICON_QUESTION) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return nullptr;
    }
    if (core_faulted(FAULT_LOAD_ICON)) return nullptr;
    Icon *&icon = core.system_icons[which];
    if (icon == nullptr) {
        icon = built_in_icon(which);
        core_register(icon);
    }
    return icon;
}

void core_set_system_icon(int32_t which, int32_t width, int32_t height, const uint32_t *argb) {
    if ((which != SYSTEM_ICON_INFORMATION && which != SYSTEM_ICON_QUESTION) || argb == nullptr || width <= 0 ||
        height <= 0 || width > 256 || height > 256) {
        return;
    }
    Image image;
    if (!image.allocate(width, height, 0u)) return;
    std::memcpy(image.bits(), argb, size_t(width) * size_t(height) * 4);
    Icon *&icon = core.system_icons[which];
    if (icon == nullptr) {
        icon = new Icon{std::move(image), true};
        core_register(icon);
    } else {
        icon->image = std::move(image);
    }
}
