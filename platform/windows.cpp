// Window classes, top-level windows and their state: rectangles, title,
// visibility, minimised and enabled state, activation, capture and the
// cursor display count. Owns the core's state record `core`.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core_state.h"
#include "platform/dialog.h"

CoreState core;

uint64_t (*core_utc_hook)() = nullptr;
Colour (*core_nearest_colour_hook)(Colour colour) = nullptr;
uint32_t (*core_fault_hook)(int32_t operation) = nullptr;
void (*core_delivery_hook)(const Message *message) = nullptr;

bool core_alive(const void *object) { return object != nullptr && core.live.count(object) != 0; }
void core_register(const void *object) { core.live.insert(object); }
void core_forget(const void *object) { core.live.erase(object); }

bool core_fail(uint32_t code) {
    core.last_error = code;
    return false;
}

bool core_valid_window(Window *window) {
    if (window == nullptr || !core_alive(window)) return core_fail(PLATFORM_ERROR_BAD_HANDLE);
    return std::find(core.windows.begin(), core.windows.end(), window) != core.windows.end() ||
           core_fail(PLATFORM_ERROR_BAD_HANDLE);
}

// Asks the fault hook whether this operation should fail now.
bool core_faulted(int32_t operation) {
    if (core_fault_hook == nullptr) return false;
    uint32_t code = core_fault_hook(operation);
    if (code == 0) return false;
    core.last_error = code;
    return true;
}

bool rect_empty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }

int32_t core_saturate(int64_t value) { return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

Point core_window_position(int64_t x, int64_t y) {
    return Point{int32_t(std::clamp<int64_t>(x, -WINDOW_POSITION_LIMIT, WINDOW_POSITION_LIMIT)),
                 int32_t(std::clamp<int64_t>(y, -WINDOW_POSITION_LIMIT, WINDOW_POSITION_LIMIT))};
}

Rect rect_intersect(const Rect &a, const Rect &b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (rect_empty(r)) r = Rect{0, 0, 0, 0};
    return r;
}

Rect rect_union(const Rect &a, const Rect &b) {
    if (rect_empty(a)) return b;
    if (rect_empty(b)) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// ---- classes ----

uint16_t register_class(const WindowClass *window_class) {
    if (window_class == nullptr || window_class->name == nullptr || window_class->name[0] == 0 ||
        window_class->procedure == nullptr) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return 0;
    }
    if (core_faulted(FAULT_REGISTER_CLASS)) return 0;
    for (auto &c : core.classes) {
        if (c->name == window_class->name) {
            core_fail(PLATFORM_ERROR_CLASS_EXISTS);
            return 0;
        }
    }
    auto record = std::make_unique<WindowClassRecord>();
    record->name = window_class->name;
    record->info = *window_class;
    record->info.name = nullptr;  // the caller's string need not outlive the call
    record->atom = uint16_t(0xC000 + core.classes.size());
    uint16_t atom = record->atom;
    core.classes.push_back(std::move(record));
    return atom;
}

// ---- window records ----

Rect core_frame_margins(Window *window) {
    Rect margins{0, 0, 0, 0};
    backend_frame_margins(window, &margins);
    margins.left = std::clamp(margins.left, 0, 1000);
    margins.top = std::clamp(margins.top, 0, 1000);
    margins.right = std::clamp(margins.right, 0, 1000);
    margins.bottom = std::clamp(margins.bottom, 0, 1000);
    return margins;
}

void core_min_max_info(Window *window, MinMaxInfo *info) {
    int32_t frame_w = window->margins.left + window->margins.right;
    int32_t frame_h = window->margins.top + window->margins.bottom;
    info->reserved = Point{0, 0};
    info->max_size = Point{backend_screen_width() + frame_w, backend_screen_height() + frame_h};
    info->max_position = Point{-window->margins.left, -window->margins.top};
    info->min_track_size = Point{frame_w, frame_h};
    // A window never grows past the screen with its frame, so a damaged
    // stored rectangle cannot ask for a surface of a gigabyte.
    info->max_track_size = info->max_size;
}

void core_tracking_sizes(Window *window, Point *min_size, Point *max_size) {
    if (!core_valid_window(window)) return;
    MinMaxInfo info;
    core_min_max_info(window, &info);
    if (window->dialog_template == nullptr) {
        send_message(window, MSG_GET_MIN_MAX_INFO, 0, intptr_t(&info));
    }
    // Whatever the window answered, keep the sizes sane.
    int32_t frame_w = window->margins.left + window->margins.right;
    int32_t frame_h = window->margins.top + window->margins.bottom;
    Point lo{std::clamp(info.min_track_size.x, frame_w, 16384), std::clamp(info.min_track_size.y, frame_h, 16384)};
    Point hi{std::clamp(info.max_track_size.x, lo.x, 16384), std::clamp(info.max_track_size.y, lo.y, 16384)};
    if (min_size) *min_size = lo;
    if (max_size) *max_size = hi;
}

// Client size in screen pixels to the window's own pixels.
static int32_t to_pixels(const Window *window, int32_t screen) {
    return int32_t(std::lround(double(screen) * window->pixel_ratio));
}

// Sets the client size (not minimised), keeping the surface's pixels.
static void set_client_size(Window *window, int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    window->client_size = Point{width, height};
    // Only a top-level window draws at the screen's density; a dialog's
    // surface holds its background and icon, and its controls are the
    // toolkit's own.
    double ratio = window->window_class != nullptr ? backend_pixel_ratio(window) : 1.0;
    window->pixel_ratio = ratio >= 0.25 && ratio <= 16.0 ? ratio : 1.0;
    window->pixel_size = Point{to_pixels(window, width), to_pixels(window, height)};
    width = window->pixel_size.x;
    height = window->pixel_size.y;
    if (window->surface.width == std::max(width, 0) && window->surface.height == std::max(height, 0)) return;
    Image surface;
    if (surface.allocate(width, height, 0xFF000000u)) {
        int32_t w = std::min(width, window->surface.width);
        int32_t h = std::min(height, window->surface.height);
        for (int32_t y = 0; y < h; y++) {
            std::memcpy(surface.row(y), window->surface.row(y), size_t(w) * 4);
        }
    }
    window->surface = std::move(surface);
}

void core_apply_resize(Window *window, int32_t client_width, int32_t client_height, bool notify) {
    Point lo, hi;
    core_tracking_sizes(window, &lo, &hi);
    int32_t frame_w = window->margins.left + window->margins.right;
    int32_t frame_h = window->margins.top + window->margins.bottom;
    int32_t outer_w = int32_t(std::clamp<int64_t>(int64_t(client_width) + frame_w, lo.x, hi.x));
    int32_t outer_h = int32_t(std::clamp<int64_t>(int64_t(client_height) + frame_h, lo.y, hi.y));
    set_client_size(window, outer_w - frame_w, outer_h - frame_h);
    if (!notify) return;
    backend_window_changed(window, CHANGE_POSITION);
    if (!window->minimised) {
        invalidate_rect(window, nullptr, 1);
        send_message(window, MSG_SIZE, SIZE_RESTORED, make_lparam(window->pixel_size.x, window->pixel_size.y));
    }
}

// The frame may change once the window is on screen (a window manager
// adds its decorations then); the client size and position stay.
void core_refresh_margins(Window *window) {
    Rect margins = core_frame_margins(window);
    if (margins.left == window->margins.left && margins.top == window->margins.top &&
        margins.right == window->margins.right && margins.bottom == window->margins.bottom) {
        return;
    }
    window->margins = margins;
    backend_window_changed(window, CHANGE_POSITION);
}

Rect core_client_rect(Window *window) {
    if (window->minimised) return Rect{0, 0, 0, 0};
    return Rect{0, 0, window->pixel_size.x, window->pixel_size.y};
}

static Window *new_window_record() {
    Window *window = new Window();
    window->serial = 0;
    window->window_class = nullptr;
    window->procedure = nullptr;
    window->style = 0;
    window->position = Point{0, 0};
    window->client_size = Point{0, 0};
    window->pixel_size = Point{0, 0};
    window->pixel_ratio = 1.0;
    window->margins = Rect{0, 0, 0, 0};
    window->visible = false;
    window->minimised = false;
    window->enabled = true;
    window->active = false;
    window->topmost = false;
    window->destroying = false;
    window->menu = nullptr;
    window->own_dc = nullptr;
    window->has_invalid = false;
    window->invalid = Rect{0, 0, 0, 0};
    window->erase_pending = false;
    window->paint_count = 0;
    window->dialog_template = nullptr;
    window->dialog_procedure = nullptr;
    window->owner = nullptr;
    window->point_size = 0;
    window->dialog_background = 0;
    window->custom_background = false;
    window->dialog_ended = false;
    window->dialog_result = 0;
    window->current_message = 0;
    window->current_wparam = 0;
    window->end_message = 0;
    window->end_wparam = 0;
    return window;
}

static DeviceContext *new_window_dc(Window *window) {
    DeviceContext *dc = new DeviceContext();
    dc->window = window;
    dc->bitmap = nullptr;
    dc->pen = core.stock_pen;
    dc->brush = core.stock_brush;
    dc->background = make_colour(255, 255, 255);
    dc->transparent = false;
    dc->brush_origin = Point{0, 0};
    dc->unit_extent = Point{1, 1};
    dc->clipped = false;
    dc->clip = Rect{0, 0, 0, 0};
    core_register(dc);
    core.dcs.push_back(dc);
    return dc;
}

// Adds a window record to the core (used by create_window and dialog_box).
Window *core_add_window(Window *window) {
    core_init_stock_objects();
    window->serial = ++core.window_serial;
    core_register(window);
    core.windows.push_back(window);
    window->own_dc = new_window_dc(window);
    return window;
}

Window *core_new_window() { return new_window_record(); }

Window *create_window(const char *class_name, const char *title, uint32_t style, int32_t x, int32_t y,
                      int32_t width, int32_t height) {
    if (class_name == nullptr) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return nullptr;
    }
    const WindowClassRecord *window_class = nullptr;
    for (auto &c : core.classes) {
        if (c->name == class_name) window_class = c.get();
    }
    if (window_class == nullptr) {
        core_fail(PLATFORM_ERROR_UNKNOWN_CLASS);
        return nullptr;
    }
    if (core_faulted(FAULT_CREATE_WINDOW)) return nullptr;
    Menu *menu = nullptr;
    if (window_class->info.menu != nullptr) {
        menu = load_menu(window_class->info.menu);
        if (menu == nullptr) return nullptr;
    }
    Window *window = new_window_record();
    window->window_class = window_class;
    window->procedure = window_class->info.procedure;
    window->style = style;
    window->title = title ? title : "";
    window->position = core_window_position(x, y);
    window->menu = menu;
    core_add_window(window);
    // The back end knows the window before it is asked for its frame.
    backend_window_created(window);
    window->margins = core_frame_margins(window);
    // The stored rectangle may be anything: the tracking sizes bound it.
    int64_t client_w = int64_t(width) - window->margins.left - window->margins.right;
    int64_t client_h = int64_t(height) - window->margins.top - window->margins.bottom;
    core_apply_resize(window, int32_t(std::clamp<int64_t>(client_w, -100000, 100000)),
                      int32_t(std::clamp<int64_t>(client_h, -100000, 100000)), false);
    backend_window_changed(window, CHANGE_POSITION);
    if (send_message(window, MSG_CREATE, 0, 0) == -1) {
        destroy_window(window);
        core_fail(PLATFORM_ERROR_CREATE_REFUSED);
        return nullptr;
    }
    if (!core_alive(window)) return nullptr;
    send_message(window, MSG_SIZE, SIZE_RESTORED, make_lparam(window->pixel_size.x, window->pixel_size.y));
    if (!core_alive(window)) return nullptr;
    Point origin = client_to_screen(window, Point{0, 0});
    send_message(window, MSG_MOVE, 0, make_lparam(origin.x, origin.y));
    return core_alive(window) ? window : nullptr;
}

// Forgets a window after its MSG_DESTROY: timers, queued messages, its
// context and its menu go with it.
static void tear_down(Window *window) {
    core_remove_window_timers(window);
    backend_window_destroyed(window);
    core.windows.erase(std::remove(core.windows.begin(), core.windows.end(), window), core.windows.end());
    std::erase_if(core.input, [window](const InputRecord &input) { return input.message.window == window; });
    std::erase_if(core.posted, [window](const Message &m) { return m.window == window; });
    for (auto &s : core.sent) {
        if (s.message.window == window) s.message.window = nullptr;
    }
    if (core.capture == window) core.capture = nullptr;
    DeviceContext *dc = window->own_dc;
    core.dcs.erase(std::remove(core.dcs.begin(), core.dcs.end(), dc), core.dcs.end());
    core_forget(dc);
    delete dc;
    core_forget_window_menus(window);
    core_forget(window);
    delete window;
}

void destroy_window(Window *window) {
    if (!core_valid_window(window) || window->destroying) return;
    window->destroying = true;
    core_end_owned_dialogs(window);
    if (core.capture == window) {
        core.capture = nullptr;
        backend_window_changed(window, CHANGE_CAPTURE);
    }
    try {
        send_message(window, MSG_DESTROY, 0, 0);
    } catch (...) {
        // A handler that leaves (a fatal error) still leaves no half-gone window.
        if (is_window(window)) tear_down(window);
        throw;
    }
    if (is_window(window)) tear_down(window);
}

int32_t is_window(Window *window) {
    return window != nullptr && core_alive(window) &&
           std::find(core.windows.begin(), core.windows.end(), window) != core.windows.end();
}

void core_set_active(Window *window, bool active) {
    if (!core_valid_window(window) || window->active == active) return;
    if (active) {
        for (Window *other : core.windows) {
            if (other != window && other->active) {
                other->active = false;
                send_message(other, MSG_ACTIVATE, 0, 0);
            }
        }
    }
    window->active = active;
    send_message(window, MSG_ACTIVATE, active ? 1 : 0, 0);
}

static void minimise(Window *window) {
    if (window->minimised) return;
    window->minimised = true;
    core_refresh_margins(window);
    window->has_invalid = false;
    window->invalid = Rect{0, 0, 0, 0};
    window->erase_pending = false;
    if (core.capture == window) release_capture();
    backend_window_changed(window, CHANGE_SHOW);
    send_message(window, MSG_SIZE, SIZE_MINIMISED, 0);
}

static void restore(Window *window) {
    if (!window->minimised) return;
    window->minimised = false;
    core_refresh_margins(window);
    backend_window_changed(window, CHANGE_SHOW);
    invalidate_rect(window, nullptr, 1);
    send_message(window, MSG_SIZE, SIZE_RESTORED, make_lparam(window->pixel_size.x, window->pixel_size.y));
}

void show_window(Window *window, int32_t show_mode) {
    if (!core_valid_window(window)) return;
    bool was_visible = window->visible;
    if (!window->visible) {
        window->visible = true;
        // A dialog's surface holds its background before the back end shows it.
        if (window->dialog_template != nullptr) core_dialog_erase(window);
        else invalidate_rect(window, nullptr, 1);
        if (!core_alive(window)) return;
        backend_window_changed(window, CHANGE_SHOW);
        core_refresh_margins(window);
    }
    if (!core_alive(window)) return;
    if (show_mode == SHOW_MINIMISED) {
        minimise(window);
    } else if (show_mode == SHOW_RESTORE || show_mode == SHOW_NORMAL) {
        restore(window);
        if (!core_alive(window)) return;
        if (!was_visible || show_mode == SHOW_RESTORE) core_set_active(window, true);
    }
}

void enable_window(Window *window, int32_t enable) {
    if (!core_valid_window(window)) return;
    bool now = enable != 0;
    if (window->enabled == now) return;
    if (!now && core.capture == window) {
        // A window losing its input also loses the mouse.
        send_message(window, MSG_CANCEL_MODE, 0, 0);
        if (core.capture == window) release_capture();
    }
    if (!core_alive(window)) return;
    window->enabled = now;
    backend_window_changed(window, CHANGE_ENABLED);
}

int32_t is_window_enabled(Window *window) { return core_valid_window(window) && window->enabled ? 1 : 0; }

int32_t get_client_rect(Window *window, Rect *rect) {
    if (rect == nullptr) return core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
    if (!core_valid_window(window)) return 0;
    if (core_faulted(FAULT_CLIENT_RECT)) return 0;
    *rect = core_client_rect(window);
    return 1;
}

int32_t get_window_rect(Window *window, Rect *rect) {
    if (rect == nullptr) return core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
    if (!core_valid_window(window)) return 0;
    // Positions, margins and sizes are all bounded, so these sums fit in 32
    // bits; they are made in 64 all the same.
    const Point &p = window->position;
    *rect = Rect{p.x, p.y,
                 core_saturate(int64_t(p.x) + window->margins.left + window->client_size.x + window->margins.right),
                 core_saturate(int64_t(p.y) + window->margins.top + window->client_size.y + window->margins.bottom)};
    return 1;
}

// A client point (the window's own pixels) in screen pixels.
Point client_to_screen(Window *window, Point point) {
    if (!core_valid_window(window)) return point;
    double ratio = window->pixel_ratio > 0 ? window->pixel_ratio : 1.0;
    return Point{core_saturate(int64_t(std::floor(point.x / ratio)) + window->position.x + window->margins.left),
                 core_saturate(int64_t(std::floor(point.y / ratio)) + window->position.y + window->margins.top)};
}

Point core_window_client_size(Window *window) {
    if (!core_valid_window(window) || window->minimised) return Point{0, 0};
    return window->client_size;
}

double core_window_pixel_ratio(Window *window) {
    return core_valid_window(window) && window->pixel_ratio > 0 ? window->pixel_ratio : 1.0;
}

int32_t is_iconic(Window *window) { return core_valid_window(window) && window->minimised ? 1 : 0; }

void move_window_to(Window *window, int32_t x, int32_t y, int32_t topmost) {
    if (!core_valid_window(window)) return;
    window->position = core_window_position(x, y);
    window->topmost = topmost != 0;
    backend_window_changed(window, CHANGE_POSITION);
    Point origin = client_to_screen(window, Point{0, 0});
    send_message(window, MSG_MOVE, 0, make_lparam(origin.x, origin.y));
}

int32_t set_window_text(Window *window, const char *text) {
    if (!core_valid_window(window)) return 0;
    if (core_faulted(FAULT_SET_TITLE)) return 0;
    window->title = text ? text : "";
    backend_window_changed(window, CHANGE_TITLE);
    return 1;
}

int32_t get_window_text(Window *window, char *text, int32_t size) {
    if (text == nullptr || size <= 0) return core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
    text[0] = 0;
    if (!core_valid_window(window)) return 0;
    size_t n = std::min(window->title.size(), size_t(size - 1));
    std::memcpy(text, window->title.data(), n);
    text[n] = 0;
    return int32_t(n);
}

// ---- capture and cursor ----

Window *set_capture(Window *window) {
    Window *previous = core.capture;
    if (!core_valid_window(window)) return previous;
    core.capture = window;
    backend_window_changed(window, CHANGE_CAPTURE);
    return previous;
}

void release_capture() {
    Window *previous = core.capture;
    core.capture = nullptr;
    if (previous != nullptr && is_window(previous)) backend_window_changed(previous, CHANGE_CAPTURE);
}

Window *get_capture() { return core.capture; }

static void ensure_cursor_count() {
    if (core.cursor_count_set) return;
    // Without a mouse the cursor starts hidden.
    core.cursor_count = backend_mouse_present() ? 0 : -1;
    core.cursor_count_set = true;
}

int32_t show_cursor(int32_t show) {
    ensure_cursor_count();
    core.cursor_count += show ? 1 : -1;
    for (Window *window : core.windows) backend_window_changed(window, CHANGE_CURSOR);
    return core.cursor_count;
}

int32_t core_cursor_count() {
    ensure_cursor_count();
    return core.cursor_count;
}

// ---- reading state ----

int32_t core_window_count() { return int32_t(core.windows.size()); }

Window *core_window_at(int32_t index) {
    if (index < 0 || size_t(index) >= core.windows.size()) return nullptr;
    return core.windows[size_t(index)];
}

int32_t core_is_visible(Window *window) { return is_window(window) && window->visible ? 1 : 0; }
int32_t core_is_active(Window *window) { return is_window(window) && window->active ? 1 : 0; }
int32_t core_is_topmost(Window *window) { return is_window(window) && window->topmost ? 1 : 0; }

int32_t core_window_cursor(Window *window) {
    if (!is_window(window) || window->window_class == nullptr) return CURSOR_ARROW;
    return window->window_class->info.cursor;
}

const char *core_window_class_name(Window *window) {
    if (!is_window(window) || window->window_class == nullptr) return nullptr;
    return window->window_class->name.c_str();
}

const IconImage *core_window_icon(Window *window) {
    if (!is_window(window) || window->window_class == nullptr) return nullptr;
    return window->window_class->info.icon;
}

const Image *core_window_surface(Window *window) { return is_window(window) ? &window->surface : nullptr; }

// ---- reset ----

void core_reset() {
    std::vector<Window *> windows = core.windows;
    core.windows.clear();
    for (Window *window : windows) {
        DeviceContext *dc = window->own_dc;
        core.dcs.erase(std::remove(core.dcs.begin(), core.dcs.end(), dc), core.dcs.end());
        delete dc;
        delete window;
    }
    core_free_menus();
    core_free_drawing_objects();
    core.classes.clear();
    core.posted.clear();
    core.input.clear();
    core.sent.clear();
    core.replies_owed.clear();
    core.quit_pending = false;
    core.quit_code = 0;
    core.timers.clear();
    core.timer_order = 0;
    core.capture = nullptr;
    core.cursor_count = 0;
    core.cursor_count_set = false;
    core.last_error = 0;
    core.live.clear();
}
