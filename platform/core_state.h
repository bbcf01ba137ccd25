// Internal to the platform core: the records behind the opaque handles and
// the core's own state (window list, classes, queues, timers, live objects).
// Only platform/*.cpp include this file; back ends use backend.h.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/resource_types.h"
#include "platform/system.h"
#include "platform/types.h"
#include "platform/window.h"

struct Pen {
    Colour colour;
    bool stock;
};

struct Brush {
    Colour colour;
    bool stock;
};

struct Bitmap {
    Image image;  // opaque pixels
    DeviceContext *selected_in;  // the memory context holding it, or null
    bool stock;
};

struct Icon {
    Image image;  // pixels with alpha
    bool system;   // shared system icon, never freed by the caller
};

struct DeviceContext {
    Window *window;   // a window's own context, or null for a memory context
    Bitmap *bitmap;   // the selected bitmap of a memory context
    Pen *pen;
    Brush *brush;
    Colour background;
    bool transparent;
    Point brush_origin;
    Point unit_extent;
    bool clipped;  // drawing reaches only the clip rectangle
    Rect clip;
};

struct MenuItem {
    int32_t kind;  // MENU_ITEM, MENU_SEPARATOR or MENU_POPUP
    int32_t command;
    std::string text;
    bool has_text;
    Bitmap *bitmap;
    Menu *popup;
    uint32_t flags;
};

struct Menu {
    bool popup;
    std::vector<MenuItem> items;
};

struct ControlState {
    int32_t kind;  // CONTROL_*
    int32_t id;
    std::string text;
    Rect rect;  // client pixels of the dialog
    Colour background;
    bool custom_background;
};

struct WindowClassRecord {
    std::string name;
    WindowClass info;
    uint16_t atom;
};

struct Window {
    uint64_t serial;  // unique for the life of the core, unlike addresses
    const WindowClassRecord *window_class;  // null for a dialog
    WindowProc procedure;
    uint32_t style;
    std::string title;
    Point position;       // outer top-left, screen pixels
    Point client_size;    // client size while not minimised, screen pixels
    // The client area in the window's own pixels: the client size times the
    // screen's pixel density (device pixels per screen pixel) for a top-level
    // window, the same as client_size for a dialog. Client coordinates --
    // the surface, mouse positions, invalid rectangles, MSG_SIZE -- count
    // these pixels, so a board drawn into them is as sharp as the screen.
    Point pixel_size;
    double pixel_ratio;
    Rect margins;         // frame margins from the back end
    bool visible;
    bool minimised;
    bool enabled;
    bool active;
    bool topmost;
    bool destroying;
    Menu *menu;
    DeviceContext *own_dc;
    Image surface;        // what the window shows, client size, opaque pixels
    bool has_invalid;
    Rect invalid;
    bool erase_pending;
    uint64_t paint_count;  // begin_paint calls, to validate after an unpainted MSG_PAINT
    // Dialogs only.
    const DialogTemplate *dialog_template;
    DialogProc dialog_procedure;
    Window *owner;
    std::vector<ControlState> controls;
    std::string font_name;  // the font the dialog units were measured with
    int32_t point_size;
    Colour dialog_background;
    bool custom_background;
    bool dialog_ended;
    intptr_t dialog_result;
    uint32_t current_message;   // message being delivered to the dialog procedure
    uintptr_t current_wparam;
    uint32_t end_message;       // message being delivered when end_dialog was called
    uintptr_t end_wparam;
};

struct Timer {
    Window *window;
    uint32_t id;
    uint32_t period;
    uint64_t due;
    uint64_t order;
};

// Input as it waits in the queue; some kinds change window state when fetched.
enum {
    INPUT_MESSAGE = 0,   // a plain message (mouse, key, close, command)
    INPUT_MENU_COMMAND,  // opening sequence, then the command if the item is enabled
    INPUT_KEY,           // an accelerator's command, or MSG_KEY_DOWN
    INPUT_RESIZE,        // wparam, lparam = client width, height
    INPUT_SHOW,          // wparam = SHOW_*
    INPUT_MOVE,          // wparam, lparam = outer x, y
    INPUT_ACTIVATE,      // wparam = 1 active, 0 inactive
    INPUT_CAPTURE_LOST,
    INPUT_BUTTON,        // a dialog button pressed; wparam = control id
};

struct InputRecord {
    int32_t kind;
    Message message;
};

struct SentRecord {
    Message message;
    SentReply reply;
};

struct CoreState {
    std::vector<std::unique_ptr<WindowClassRecord>> classes;
    std::vector<Window *> windows;  // creation order
    std::deque<Message> posted;
    std::deque<InputRecord> input;
    std::deque<SentRecord> sent;
    std::deque<SentRecord> replies_owed;  // sent messages handed out, not yet dispatched
    bool quit_pending = false;
    int32_t quit_code = 0;
    std::vector<Timer> timers;
    uint64_t timer_order = 0;
    uint64_t window_serial = 0;
    Window *capture = nullptr;
    int32_t cursor_count = 0;
    bool cursor_count_set = false;
    uint32_t last_error = 0;
    // Live objects, so that a stale or foreign handle is refused instead of used.
    std::unordered_set<const void *> live;
    std::vector<DeviceContext *> dcs;
    std::vector<Menu *> menus;
    Pen *stock_pen = nullptr;
    Brush *stock_brush = nullptr;
    Bitmap *stock_bitmap = nullptr;
    Icon *system_icons[3] = {nullptr, nullptr, nullptr};
};

extern CoreState core;

// Object registry.
bool core_alive(const void *object);
void core_register(const void *object);
void core_forget(const void *object);
// Sets the last-error code and returns false, for one-line failure paths.
bool core_fail(uint32_t code);
bool core_valid_window(Window *window);
bool core_valid_dc(DeviceContext *dc);
// Asks the back end's fault hook; true (last error set) when the call must fail.
bool core_faulted(int32_t operation);
Window *core_new_window();                // a blank record
Window *core_add_window(Window *window);  // registered, with its own context

// The image a context draws on (a window's surface or its selected bitmap).
Image *core_dc_target(DeviceContext *dc);
// Tells the back end that pixels of a window's surface changed.
void core_dc_changed(DeviceContext *dc, const Rect &rect);
void core_init_stock_objects();
void core_free_drawing_objects();
void core_free_menus();
void core_forget_window_menus(Window *window);

// Window state helpers shared by the queue, windows and dialogs.
void core_apply_resize(Window *window, int32_t client_width, int32_t client_height, bool notify);
void core_set_active(Window *window, bool active);
void core_remove_window_timers(Window *window);
void core_min_max_info(Window *window, MinMaxInfo *info);
Rect core_client_rect(Window *window);
Rect core_frame_margins(Window *window);  // from the back end, bounded
// A window position pinned within WINDOW_POSITION_LIMIT of the origin.
Point core_window_position(int64_t x, int64_t y);
// A 64-bit coordinate brought back into 32 bits, pinned at the ends.
int32_t core_saturate(int64_t value);
void core_refresh_margins(Window *window);  // asks again, keeping client size and position
intptr_t core_dialog_dispatch(Window *dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
void core_dialog_erase(Window *dialog);
void core_end_owned_dialogs(Window *owner);

// Dialog units to pixels for a template's font.
// used_font (may be null) gets the family actually measured.
void core_dialog_base_units(const char *font_name, int32_t point_size, int32_t *average_width, int32_t *height,
                            std::string *used_font);

Rect rect_intersect(const Rect &a, const Rect &b);
bool rect_empty(const Rect &r);
Rect rect_union(const Rect &a, const Rect &b);
