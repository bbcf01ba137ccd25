// The message queue: posted messages, the quit request, queued input,
// paint messages produced from invalid regions and timer messages produced
// from due timers; dispatch, send and the default window procedure.
#include <algorithm>
#include <cmath>
#include <climits>

#include "platform/core_state.h"

static bool is_mouse_message(uint32_t message) {
    return message >= MSG_MOUSE_MOVE && message <= MSG_RBUTTON_UP;
}

static bool is_button_down(uint32_t message) {
    return message == MSG_LBUTTON_DOWN || message == MSG_RBUTTON_DOWN;
}

// ---- queueing from back ends ----

static void queue(int32_t kind, Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // The window is not checked here but when take_input handles the record, so a record may
    // outlive its window. The time stored here is replaced at fetch.
    core.input.push_back(InputRecord{kind, Message{window, message, wparam, lparam, backend_now()}});
}

void core_queue_input(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    queue(INPUT_MESSAGE, window, message, wparam, lparam);
}
void core_queue_menu_command(Window *window, int32_t command) {
    // Only the low 16 bits survive, so 70000 would arrive as 4464. The menu search compares whole
    // command numbers, so commands have to lie in 0..65535 to be found.
    queue(INPUT_MENU_COMMAND, window, MSG_COMMAND, uintptr_t(uint32_t(command) & 0xFFFF), 0);
}
void core_queue_key(Window *window, int32_t key, uint32_t modifiers) {
    queue(INPUT_KEY, window, MSG_KEY_DOWN, uintptr_t(uint32_t(key)), intptr_t(modifiers));
}
const AcceleratorTable *core_window_accelerators(Window *window) {
    if (!core_valid_window(window) || window->window_class == nullptr) return nullptr;
    return window->window_class->info.accelerators;
}
void core_queue_button(Window *dialog, int32_t control_id) {
    queue(INPUT_BUTTON, dialog, MSG_COMMAND, uintptr_t(uint32_t(control_id) & 0xFFFF), 0);
}
void core_queue_resize(Window *window, int32_t client_width, int32_t client_height) {
    // Width and height travel whole, one in each parameter. take_input applies them and then
    // rebuilds both parameters into the form that MSG_SIZE handlers receive.
    queue(INPUT_RESIZE, window, MSG_SIZE, uintptr_t(uint32_t(client_width)), intptr_t(client_height));
}
void core_queue_show(Window *window, int32_t show_mode) {
    queue(INPUT_SHOW, window, MSG_SIZE, uintptr_t(uint32_t(show_mode)), 0);
}
void core_queue_move(Window *window, int32_t x, int32_t y) {
    queue(INPUT_MOVE, window, MSG_MOVE, uintptr_t(uint32_t(x)), intptr_t(y));
}
void core_queue_activate(Window *window, int32_t active) {
    // This record never comes out of get_message: take_input changes the active window and drops
    // it.
    queue(INPUT_ACTIVATE, window, MSG_ACTIVATE, active ? 1 : 0, 0);
}
void core_queue_capture_lost(Window *window) { queue(INPUT_CAPTURE_LOST, window, MSG_CANCEL_MODE, 0, 0); }

void core_queue_sent(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam, SentReply reply) {
    // The reply may be null. If the window is gone by the time the record is fetched, the reply is
    // called with 0 instead of a handler's result.
    core.sent.push_back(SentRecord{Message{window, message, wparam, lparam, backend_now()}, reply});
}

// Posted messages, a pending quit, invalid windows and due timers do not count here.
int32_t core_input_pending() { return !core.input.empty() || !core.sent.empty() ? 1 : 0; }

// ---- menus on the way to a command ----

// Finds the chain of popups from the menu bar down to the item with this
// command; returns false when the item is not in the menu.
static bool find_menu_path(Menu *menu, int32_t command, std::vector<std::pair<Menu *, int32_t>> &path,
                           int32_t depth) {
    // The menu bar is depth 0, and popups down to depth 8 are searched. The limit also ends the
    // search if a menu contains itself.
    if (menu == nullptr || depth > 8) return false;
    for (size_t i = 0; i < menu->items.size(); i++) {
        const MenuItem &item = menu->items[i];
        if (item.kind == MENU_ITEM && item.command == command) return true;
        if (item.kind == MENU_POPUP && core_alive(item.popup)) {
            // Each step holds a popup and its position in its parent, outermost first. The step is
            // pushed before the search goes deeper and popped on failure, so a failed search
            // leaves the path as it was.
            path.push_back({item.popup, int32_t(i)});
            if (find_menu_path(item.popup, command, path, depth + 1)) return true;
            path.pop_back();
        }
    }
    return false;
}

// Walks the menu as find_menu_path does but returns the item itself. The pointer leads into the
// menu's own item list, so it must not be kept across anything that may change the menu.
static const MenuItem *find_menu_item(Menu *menu, int32_t command, int32_t depth) {
    if (menu == nullptr || depth > 8) return nullptr;
    for (const MenuItem &item : menu->items) {
        if (item.kind == MENU_ITEM && item.command == command) return &item;
        if (item.kind == MENU_POPUP && core_alive(item.popup)) {
            if (const MenuItem *found = find_menu_item(item.popup, command, depth + 1)) return found;
        }
    }
    return nullptr;
}

void core_menu_opening(Window *window, Menu *popup) {
    if (!core_valid_window(window)) return;
    // A null popup stands for the menu bar itself.
    if (popup == nullptr) {
        send_message(window, MSG_INIT_MENU, uintptr_t(window->menu), 0);
        return;
    }
    // The position of the popup inside its parent, as the message carries it.
    int32_t position = 0;
    std::vector<Menu *> stack{window->menu};
    // The list grows while it is walked, level by level, so it is indexed rather than iterated. At
    // most 64 menus are visited, which also stops a menu that contains itself.
    for (size_t s = 0; s < stack.size() && s < 64; s++) {
        Menu *menu = stack[s];
        if (!core_alive(menu)) continue;
        for (size_t i = 0; i < menu->items.size(); i++) {
            if (menu->items[i].kind != MENU_POPUP) continue;
            // A popup that is the third entry of its parent gets position 2. One that is not found
            // keeps position 0.
            if (menu->items[i].popup == popup) position = int32_t(i);
            stack.push_back(menu->items[i].popup);
        }
    }
    send_message(window, MSG_INIT_MENU_POPUP, uintptr_t(popup), make_lparam(position, 0));
}

// ---- fetching ----

// Turns one queued input record into a message to hand out; false drops it.
static bool take_input(const InputRecord &record, Message *out) {
    Window *window = record.message.window;
    if (!is_window(window)) return false;
    if (record.kind == INPUT_RESIZE || record.kind == INPUT_MOVE || record.kind == INPUT_SHOW) {
        core_refresh_margins(window);
    }
    *out = record.message;
    out->time = backend_now();
    switch (record.kind) {
    case INPUT_MESSAGE: {
        uint32_t message = record.message.message;
        if (is_mouse_message(message)) {
            if (core.capture != nullptr && core.capture != window && is_window(core.capture)) {
                // The capturing window gets the mouse, in its own coordinates.
                Point screen = client_to_screen(
                    window, Point{lparam_x(record.message.lparam), lparam_y(record.message.lparam)});
                Point origin = client_to_screen(core.capture, Point{0, 0});
                window = core.capture;
                out->window = window;
                double ratio = window->pixel_ratio > 0 ? window->pixel_ratio : 1.0;
                // With a ratio of 2, a screen point of (150, 90) and a capture origin of (100,
                // 50), the message carries (100, 80).
                out->lparam = make_lparam(int32_t(std::lround((screen.x - origin.x) * ratio)),
                                          int32_t(std::lround((screen.y - origin.y) * ratio)));
            }
            // After a redirect this tests the capturing window, not the one the mouse was over.
            if (!window->enabled || !window->visible || window->minimised) return false;
            int32_t x = lparam_x(out->lparam), y = lparam_y(out->lparam);
            // The right and bottom edges are exclusive: a width of 200 accepts x from 0 to 199.
            // Points outside pass only for the window that holds the capture, so a drag can leave
            // its area.
            bool inside = x >= 0 && y >= 0 && x < window->pixel_size.x && y < window->pixel_size.y;
            if (!inside && core.capture != window) return false;
            // A press on an inactive window first asks the window how to react. The window is
            // activated whatever it answers; MA_ACTIVATE_AND_EAT only keeps the press itself from
            // being handed out.
            if (is_button_down(message) && !window->active) {
                intptr_t answer = send_message(window, MSG_MOUSE_ACTIVATE, uintptr_t(window),
                                               make_lparam(1, int32_t(message)));
                if (!is_window(window)) return false;
                core_set_active(window, true);
                if (answer == MA_ACTIVATE_AND_EAT) return false;
            }
            return is_window(window);
        }
        return window->enabled;  // keys, close requests and commands
    }
    case INPUT_KEY: {
        if (!window->enabled) return false;
        const AcceleratorTable *table = core_window_accelerators(window);
        int32_t key = int32_t(record.message.wparam);
        uint32_t modifiers = uint32_t(record.message.lparam);
        for (int32_t i = 0; table != nullptr && table->entries != nullptr && i < table->count; i++) {
            const Accelerator &entry = table->entries[i];
            // Key and modifiers must both match exactly, so an extra modifier prevents a match.
            // The first matching entry decides.
            if (entry.key != key || entry.modifiers != modifiers) continue;
            out->message = MSG_COMMAND;
            out->wparam = uintptr_t(uint32_t(entry.command) & 0xFFFF);
            out->lparam = 0;
            std::vector<std::pair<Menu *, int32_t>> path;
            // A command that is not in the menu goes out directly. One that is in the menu takes
            // the menu route below, so a greyed item blocks its shortcut too, and the key is then
            // dropped rather than handed out as MSG_KEY_DOWN.
            if (window->menu == nullptr || !find_menu_path(window->menu, entry.command, path, 0)) return true;
            InputRecord as_menu = record;
            as_menu.kind = INPUT_MENU_COMMAND;
            as_menu.message = *out;
            // The changed kind keeps this call from coming back to the accelerator case, so it
            // nests only once.
            return take_input(as_menu, out);
        }
        return true;  // a key that stands for nothing: MSG_KEY_DOWN
    }
    case INPUT_MENU_COMMAND: {
        if (!window->enabled || window->menu == nullptr) return false;
        int32_t command = int32_t(low_word(record.message.wparam));
        std::vector<std::pair<Menu *, int32_t>> path;
        if (!find_menu_path(window->menu, command, path, 0)) return false;
        // The handlers get the same opening messages as if the menu had been opened by hand, which
        // lets them grey items before the test at the end.
        send_message(window, MSG_INIT_MENU, uintptr_t(window->menu), 0);
        for (auto &step : path) {
            // The previous handler may have destroyed the window or this popup, so both are tested
            // before each step.
            if (!is_window(window) || !core_alive(step.first)) return false;
            send_message(window, MSG_INIT_MENU_POPUP, uintptr_t(step.first), make_lparam(step.second, 0));
        }
        if (!is_window(window) || !window->enabled) return false;
        // The opening messages may have changed the menu: look again.
        const MenuItem *item = find_menu_item(window->menu, command, 0);
        return item != nullptr && (item->flags & MENU_ITEM_GREYED) == 0;
    }
    case INPUT_BUTTON: {
        if (!window->enabled) return false;
        for (const ControlState &control : window->controls) {
            // A text control with the same id does not count; the record is dropped unless a
            // button has it.
            if (control.id == int32_t(low_word(record.message.wparam)) &&
                (control.kind == CONTROL_BUTTON || control.kind == CONTROL_DEFAULT_BUTTON)) {
                return true;
            }
        }
        return false;
    }
    case INPUT_RESIZE:
        if (window->minimised) return false;
        core_apply_resize(window, int32_t(record.message.wparam), int32_t(record.message.lparam), false);
        if (!is_window(window)) return false;
        backend_window_changed(window, CHANGE_POSITION);
        // The invalidation and the lparam below both read pixel_size, so they have to follow
        // core_apply_resize.
        invalidate_rect(window, nullptr, 1);
        out->message = MSG_SIZE;
        out->wparam = SIZE_RESTORED;
        out->lparam = make_lparam(window->pixel_size.x, window->pixel_size.y);
        return true;
    case INPUT_SHOW:
        if (record.message.wparam == SHOW_MINIMISED) {
            // A request for the state the window is already in is dropped, so handlers see
            // MSG_SIZE only on a real change.
            if (window->minimised) return false;
            window->minimised = true;
            // Pending painting can be forgotten because restoring the window invalidates all of
            // it.
            window->has_invalid = false;
            window->erase_pending = false;
            if (core.capture == window) release_capture();
            backend_window_changed(window, CHANGE_SHOW);
            out->wparam = SIZE_MINIMISED;
            out->lparam = 0;
        } else {
            if (!window->minimised) return false;
            // This must come before invalidate_rect, which does nothing for a minimised window.
            window->minimised = false;
            backend_window_changed(window, CHANGE_SHOW);
            invalidate_rect(window, nullptr, 1);
            out->wparam = SIZE_RESTORED;
            out->lparam = make_lparam(window->pixel_size.x, window->pixel_size.y);
        }
        out->message = MSG_SIZE;
        return true;
    case INPUT_MOVE: {
        window->position = core_window_position(int32_t(record.message.wparam), int32_t(record.message.lparam));
        backend_window_changed(window, CHANGE_POSITION);
        // The message carries the screen position of the client area's origin, not the position
        // stored in the window.
        Point origin = client_to_screen(window, Point{0, 0});
        out->lparam = make_lparam(origin.x, origin.y);
        out->wparam = 0;
        return true;
    }
    case INPUT_ACTIVATE:
        core_set_active(window, record.message.wparam != 0);
        return false;
    case INPUT_CAPTURE_LOST:
        if (core.capture != window) return false;
        // The capture is released before the window hears of it, so the MSG_CANCEL_MODE case of
        // default_window_proc finds nothing left to release.
        release_capture();
        return true;
    }
    return false;
}

// Takes the first match in the order of core.windows. Fetching MSG_PAINT does not clear the
// invalid area, so the window is found again until it has been painted or dispatch_message gives
// up on it.
static Window *window_to_paint() {
    for (Window *window : core.windows) {
        if (window->visible && !window->minimised && window->has_invalid && !rect_empty(window->invalid)) {
            return window;
        }
    }
    return nullptr;
}

static Timer *earliest_timer() {
    Timer *best = nullptr;
    for (Timer &timer : core.timers) {
        // Timers due at the same moment tick in the order of their creation, since set_timer
        // numbers them from a running counter.
        if (best == nullptr || timer.due < best->due || (timer.due == best->due && timer.order < best->order)) {
            best = &timer;
        }
    }
    return best;
}

// Returns 1 with a message and 0 for a quit. With a null argument the message is still taken from
// its queue, but its content is lost to the caller.
int32_t get_message(Message *message) {
    Message scratch;
    if (message == nullptr) message = &scratch;
    for (;;) {
        // The argument is the time to wait until, so 0 does not block; it lets the back end
        // deliver input before the queues are examined.
        backend_wait(0);
        if (!core.sent.empty()) {
            SentRecord record = core.sent.front();
            core.sent.pop_front();
            if (!is_window(record.message.window)) {
                // The sender is answered even though nobody handles the message, so it is not left
                // waiting.
                if (record.reply) record.reply(record.message.message, 0);
                continue;
            }
            core.replies_owed.push_back(record);
            *message = record.message;
            message->time = backend_now();
            return 1;
        }
        if (!core.posted.empty()) {
            *message = core.posted.front();
            core.posted.pop_front();
            if (message->message == MSG_QUIT) return 0;
            // Messages posted without a window are returned as well. dispatch_message ignores
            // them, so the caller has to act on them itself.
            if (message->window != nullptr && !is_window(message->window)) continue;
            return 1;
        }
        // Quitting waits until the posted messages are used up but overtakes input, painting and
        // timers. Clearing the flag makes one request end only one loop.
        if (core.quit_pending) {
            core.quit_pending = false;
            *message = Message{nullptr, MSG_QUIT, uintptr_t(uint32_t(core.quit_code)), 0, backend_now()};
            return 0;
        }
        if (!core.input.empty()) {
            InputRecord record = core.input.front();
            core.input.pop_front();
            if (take_input(record, message)) return 1;
            // Handlers run by take_input may have sent or posted something, so the search starts
            // again from the top.
            continue;
        }
        if (Window *window = window_to_paint()) {
            *message = Message{window, MSG_PAINT, 0, 0, backend_now()};
            return 1;
        }
        Timer *timer = earliest_timer();
        uint64_t now = backend_now();
        if (timer != nullptr && timer->due <= now) {
            *message = Message{timer->window, MSG_TIMER, timer->id, 0, now};
            // Ticks missed while a handler ran are merged into this one.
            uint64_t next = timer->due + timer->period;
            // With due 1000 and period 50, a fetch at 1020 sets the next tick to 1050 and keeps
            // the rhythm. A fetch at 1180 finds 1050 already past and sets 1230.
            timer->due = next > now ? next : now + timer->period;
            return 1;
        }
        // Sleeps until the earliest timer is due, or without limit when there is none, then checks
        // everything again.
        backend_wait(timer != nullptr ? timer->due : UINT64_MAX);
    }
}

void translate_message(const Message *) {
    // Keys arrive as MSG_KEY_DOWN only; there are no character messages to make.
}

intptr_t dispatch_message(const Message *message) {
    if (message == nullptr || message->window == nullptr || !is_window(message->window)) return 0;
    Window *window = message->window;
    if (message->message == MSG_PAINT) {
        // begin_paint raises this count. Comparing counts rather than has_invalid keeps an area
        // that the handler invalidated again after painting.
        uint64_t before = window->paint_count;
        intptr_t result = send_message(window, MSG_PAINT, message->wparam, message->lparam);
        // A handler that did not paint would get the same message forever.
        if (is_window(window) && window->paint_count == before) {
            window->has_invalid = false;
            window->invalid = Rect{0, 0, 0, 0};
            window->erase_pending = false;
        }
        return result;
    }
    if (message->message == MSG_TIMER) {
        // A timer killed after its message was fetched no longer ticks.
        bool alive = std::any_of(core.timers.begin(), core.timers.end(), [&](const Timer &t) {
            return t.window == window && t.id == uint32_t(message->wparam);
        });
        if (!alive) return 0;
    }
    SentReply reply = nullptr;
    bool owes_reply = false;
    // The oldest record with the same window and message number is taken. It is removed before the
    // handler runs, so a nested dispatch cannot answer it a second time.
    for (auto it = core.replies_owed.begin(); it != core.replies_owed.end(); ++it) {
        if (it->message.window == window && it->message.message == message->message) {
            reply = it->reply;
            owes_reply = true;
            core.replies_owed.erase(it);
            break;
        }
    }
    intptr_t result = send_message(window, message->message, message->wparam, message->lparam);
    if (owes_reply && reply != nullptr) reply(message->message, result);
    return result;
}

int32_t post_message(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (window != nullptr && !is_window(window)) return core_fail(PLATFORM_ERROR_BAD_HANDLE);
    core.posted.push_back(Message{window, message, wparam, lparam, backend_now()});
    return 1;
}

// Only notes the request; get_message builds MSG_QUIT later. A second call before that replaces
// the exit code.
void post_quit_message(int32_t exit_code) {
    core.quit_pending = true;
    core.quit_code = exit_code;
}

// Runs the handler at once and returns its result, bypassing the queues. A dead window gives 0.
intptr_t send_message(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!core_valid_window(window)) return 0;
    if (core_delivery_hook) {
        // The hook sees a copy, so changing it does not alter what the window receives.
        Message delivered{window, message, wparam, lparam, backend_now()};
        core_delivery_hook(&delivered);
    }
    if (window->dialog_template != nullptr) return core_dialog_dispatch(window, message, wparam, lparam);
    return window->procedure(window, message, wparam, lparam);
}

intptr_t default_window_proc(Window *window, uint32_t message, uintptr_t, intptr_t) {
    if (!core_valid_window(window)) return 0;
    switch (message) {
    case MSG_CLOSE:
        destroy_window(window);
        return 0;
    case MSG_PAINT: {
        PaintInfo paint;
        // An empty begin and end pair is enough to clear the invalid area, so the paint message
        // does not return.
        begin_paint(window, &paint);
        end_paint(window, &paint);
        return 0;
    }
    case MSG_QUERY_END_SESSION:
        return 1;
    case MSG_MOUSE_ACTIVATE:
        return MA_ACTIVATE;
    case MSG_CANCEL_MODE:
        if (core.capture == window) release_capture();
        return 0;
    default:
        return 0;
    }
}

// ---- timers ----

int32_t set_timer(Window *window, uint32_t id, uint32_t period_ms) {
    if (!core_valid_window(window)) return 0;
    // A zero period would tick without end while the clock stands still.
    uint32_t period = std::max<uint32_t>(period_ms, 10);
    for (Timer &timer : core.timers) {
        if (timer.window == window && timer.id == id) {
            // Setting a timer that exists restarts it from now and keeps its place among equals,
            // so a window has at most one timer per id.
            timer.period = period;
            timer.due = backend_now() + period;
            return 1;
        }
    }
    core.timers.push_back(Timer{window, id, period, backend_now() + period, core.timer_order++});
    return 1;
}

int32_t kill_timer(Window *window, uint32_t id) {
    auto it = std::find_if(core.timers.begin(), core.timers.end(),
                           [&](const Timer &t) { return t.window == window && t.id == id; });
    if (it == core.timers.end()) return core_fail(PLATFORM_ERROR_NOT_FOUND);
    core.timers.erase(it);
    return 1;
}

void core_remove_window_timers(Window *window) {
    // Finding no timer is not a failure here, unlike in kill_timer.
    core.timers.erase(std::remove_if(core.timers.begin(), core.timers.end(),
                                     [&](const Timer &t) { return t.window == window; }),
                      core.timers.end());
}

// ---- painting ----

void invalidate_rect(Window *window, const Rect *rect, int32_t erase) {
    if (!core_valid_window(window) || window->minimised) return;
    Rect client{0, 0, window->pixel_size.x, window->pixel_size.y};
    // A null rectangle means the whole client area; any other is clipped to it, and nothing is
    // recorded if no part remains.
    Rect area = rect ? rect_intersect(*rect, client) : client;
    if (rect_empty(area)) return;
    // Only one rectangle is kept per window, so two distant areas grow into one that covers both.
    if (window->has_invalid) area = rect_union(window->invalid, area);
    window->invalid = area;
    window->has_invalid = true;
    // A later call without erase does not cancel an erase already requested.
    if (erase) window->erase_pending = true;
}

// Paints immediately instead of waiting for the queue to run dry, and does nothing if no area is
// invalid.
void update_window(Window *window) {
    if (!core_valid_window(window)) return;
    if (!window->visible || window->minimised || !window->has_invalid) return;
    uint64_t before = window->paint_count;
    send_message(window, MSG_PAINT, 0, 0);
    if (is_window(window) && window->paint_count == before) {
        window->has_invalid = false;
        window->erase_pending = false;
    }
}

DeviceContext *begin_paint(Window *window, PaintInfo *paint) {
    if (!core_valid_window(window)) return nullptr;
    PaintInfo scratch;
    if (paint == nullptr) paint = &scratch;
    paint->dc = window->own_dc;
    paint->paint_rect = window->has_invalid ? window->invalid : Rect{0, 0, 0, 0};
    bool erase = window->erase_pending;
    // The area is saved and cleared before the erase message goes out, so whatever that handler
    // invalidates stays for the next paint.
    window->has_invalid = false;
    window->invalid = Rect{0, 0, 0, 0};
    window->erase_pending = false;
    window->paint_count++;
    if (erase) send_message(window, MSG_ERASE_BACKGROUND, uintptr_t(window->own_dc), 0);
    // Read from the paint record, because the erase handler may have destroyed the window.
    return paint->dc;
}

void end_paint(Window *window, const PaintInfo *paint) {
    if (!core_valid_window(window) || paint == nullptr) return;
    // Needs the record filled by begin_paint, since the window's own invalid area is already
    // cleared. Only that rectangle is presented, and an empty one is skipped.
    if (!rect_empty(paint->paint_rect)) backend_present(window, &paint->paint_rect);
}

// Looks without clearing, so the paint message still comes. The rectangle is zeroed when nothing
// needs painting, but left untouched for a dead window.
int32_t get_update_rect(Window *window, Rect *rect) {
    if (!core_valid_window(window)) return 0;
    bool has = window->has_invalid && !rect_empty(window->invalid) && !window->minimised;
    if (rect) *rect = has ? window->invalid : Rect{0, 0, 0, 0};
    return has ? 1 : 0;
}
