// The test back end: a virtual clock, the script of user input, the
// records of titles, dialogs, tones and session answers, and the simulated
// machine. Implements backend.h for the platform core.
#include "platform/test/test_backend.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/resource_types.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

enum EventKind {
    EVENT_MOUSE,
    EVENT_KEY,
    EVENT_MENU,
    EVENT_CLOSE,
    EVENT_MINIMISE,
    EVENT_RESTORE,
    EVENT_RESIZE,
    EVENT_MOVE,
    EVENT_ACTIVATE,
    EVENT_CAPTURE_LOST,
    EVENT_END_SESSION,
    EVENT_CALL,
    EVENT_ANSWER,
};

struct Event {
    EventKind kind;
    uint32_t message;
    int32_t a, b;
    size_t dialog;  // EVENT_ANSWER: index into the dialog records
    std::function<void()> action;
};

struct Answer {
    int32_t template_id;
    int32_t action;
    int32_t button;
    uint64_t delay;
};

struct Fault {
    int32_t operation;
    int32_t remaining;  // calls until the failing one; 0 means every call
    uint32_t code;
};

const uint64_t default_utc = 1767225600000ull;  // 2026-01-01 00:00:00 UTC

struct TestState {
    uint64_t clock = 0;
    uint64_t limit = 24ull * 3600 * 1000;
    bool tripped = false;
    uint64_t utc_base = default_utc;
    int32_t screen_width = 1280, screen_height = 1024;
    bool desktop_set = false;  // else the desktop is the one screen
    Rect desktop = {0, 0, 0, 0};
    int32_t mouse_present = 1;
    Colour window_colour = make_colour(255, 255, 255);
    Colour window_text_colour = make_colour(0, 0, 0);
    Colour dialog_colour = make_colour(192, 192, 192);
    Rect frames[FRAME_KINDS] = {{4, 42, 4, 4}, {4, 23, 4, 4}, {3, 22, 3, 3}, {1, 1, 1, 1}};
    Colour (*nearest)(Colour) = nullptr;
    std::vector<Fault> faults;
    std::multimap<uint64_t, Event> script;
    std::vector<Answer> queued_answers;
    std::vector<Answer> standing_answers;
    std::vector<ToneRecord> tones;
    std::vector<TitleRecord> titles;
    std::vector<DialogRecord> dialogs;
    std::vector<EndSessionRecord> end_session;
    bool record_messages = false;
    std::vector<MessageRecord> messages;
};

TestState state;

uint64_t utc_now() { return state.utc_base + state.clock; }

Colour nearest(Colour colour) { return state.nearest ? state.nearest(colour) : colour; }

uint32_t fault(int32_t operation) {
    for (auto it = state.faults.begin(); it != state.faults.end(); ++it) {
        if (it->operation != operation) continue;
        if (it->remaining == 0) return it->code;
        if (--it->remaining == 0) {
            uint32_t code = it->code;
            state.faults.erase(it);
            return code;
        }
    }
    return 0;
}

Window *open_dialog();

void delivered(const Message *message) {
    if (!state.record_messages || core_dialog_template(message->window) != nullptr) return;
    state.messages.push_back(MessageRecord{message->window, message->message, message->wparam, message->lparam,
                                           state.clock, open_dialog() != nullptr ? 1 : 0});
}

void install_hooks() {
    core_delivery_hook = delivered;
    core_utc_hook = utc_now;
    core_nearest_colour_hook = nearest;
    core_fault_hook = fault;
}

struct Installer {
    Installer() { install_hooks(); }
} installer;

[[noreturn]] void trip(const std::string &reason) {
    state.tripped = true;
    std::fprintf(stderr, "test back end: %s (virtual time %llu ms)\n", reason.c_str(),
                 static_cast<unsigned long long>(state.clock));
    throw TestLoopStuck{reason, state.clock};
}

void advance(uint64_t ms) {
    state.clock += ms;
    if (state.clock > state.limit) trip("the virtual time limit was passed");
}

void schedule(uint64_t at, Event event) { state.script.emplace(at, std::move(event)); }

bool is_dialog(Window *window) { return core_dialog_template(window) != nullptr; }

DialogRecord *record_of(Window *window) {
    for (auto it = state.dialogs.rbegin(); it != state.dialogs.rend(); ++it) {
        if (it->open && it->window == window) return &*it;
    }
    return nullptr;
}

void refresh_record(DialogRecord &record, Window *dialog) {
    record.controls.clear();
    for (int32_t i = 0; i < core_dialog_control_count(dialog); i++) {
        DialogControlState c;
        if (!core_dialog_control(dialog, i, &c)) break;
        record.controls.push_back(ControlRecord{c.kind, c.id, c.text ? c.text : "", c.rect, c.background,
                                                c.custom_background});
    }
    get_window_rect(dialog, &record.outer);
    Rect client;
    get_client_rect(dialog, &client);
    Point origin = client_to_screen(dialog, Point{0, 0});
    record.client = Rect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    Colour background = 0;
    record.custom_background = core_dialog_background(dialog, &background);
    record.background = background;
    record.topmost = core_is_topmost(dialog);
}

const Answer *answer_for(int32_t template_id, Answer *scratch) {
    if (!state.queued_answers.empty()) {
        *scratch = state.queued_answers.front();
        state.queued_answers.erase(state.queued_answers.begin());
        return scratch;
    }
    for (const Answer &answer : state.standing_answers) {
        if (answer.template_id == 0 || answer.template_id == template_id) return &answer;
    }
    return nullptr;
}

Window *open_dialog() {
    for (auto it = state.dialogs.rbegin(); it != state.dialogs.rend(); ++it) {
        if (it->open && is_window(it->window)) return it->window;
    }
    return nullptr;
}

void end_session_reply(uint32_t, intptr_t result) { state.end_session.push_back(EndSessionRecord{result, state.clock}); }

void apply(Event &event) {
    Window *main = test_main_window();
    switch (event.kind) {
    case EVENT_MOUSE:
        if (main) core_queue_input(main, event.message, 0, make_lparam(event.a, event.b));
        break;
    case EVENT_KEY: {
        Window *target = open_dialog();
        if (target == nullptr) target = main;
        // The main window's keys pass its accelerators; a dialog gets them as they are.
        if (target == main && main)
            core_queue_key(main, event.a, uint32_t(event.b));
        else if (target)
            core_queue_input(target, MSG_KEY_DOWN, uintptr_t(uint32_t(event.a)), intptr_t(event.b));
        break;
    }
    case EVENT_MENU:
        if (main) core_queue_menu_command(main, event.a);
        break;
    case EVENT_CLOSE:
        if (main) core_queue_input(main, MSG_CLOSE, 0, 0);
        break;
    case EVENT_MINIMISE:
        if (main) core_queue_show(main, SHOW_MINIMISED);
        break;
    case EVENT_RESTORE:
        if (main) core_queue_show(main, SHOW_RESTORE);
        break;
    case EVENT_RESIZE:
        if (main) core_queue_resize(main, event.a, event.b);
        break;
    case EVENT_MOVE:
        if (main) core_queue_move(main, event.a, event.b);
        break;
    case EVENT_ACTIVATE:
        if (main) core_queue_activate(main, event.a);
        break;
    case EVENT_CAPTURE_LOST:
        if (get_capture()) core_queue_capture_lost(get_capture());
        break;
    case EVENT_END_SESSION:
        if (main) core_queue_sent(main, MSG_QUERY_END_SESSION, 0, 0, end_session_reply);
        break;
    case EVENT_CALL:
        if (event.action) event.action();
        break;
    case EVENT_ANSWER: {
        if (event.dialog >= state.dialogs.size()) break;
        DialogRecord &record = state.dialogs[event.dialog];
        if (!record.open || !is_window(record.window)) break;
        Window *dialog = record.window;
        record.answered = event.a;
        switch (event.a) {
        case ANSWER_BUTTON:
            core_queue_button(dialog, event.b);
            break;
        case ANSWER_ESCAPE:
            core_queue_input(dialog, MSG_KEY_DOWN, KEY_ESCAPE, 0);
            break;
        case ANSWER_RETURN:
            core_queue_input(dialog, MSG_KEY_DOWN, KEY_RETURN, 0);
            break;
        case ANSWER_CLOSE:
            core_queue_input(dialog, MSG_CLOSE, 0, 0);
            break;
        default:
            break;
        }
        break;
    }
    }
}

// Applies every script event that is due, in time order.
void apply_due_events() {
    while (!state.script.empty() && state.script.begin()->first <= state.clock) {
        Event event = std::move(state.script.begin()->second);
        state.script.erase(state.script.begin());
        apply(event);
    }
}

void describe_menu(Menu *menu, int32_t depth, std::string &out) {
    if (menu == nullptr || depth > 8) return;
    MenuEntry entry;
    for (int32_t i = 0; get_menu_entry(menu, i, &entry); i++) {
        out.append(size_t(depth) * 2, ' ');
        if (entry.kind == MENU_SEPARATOR) {
            out += "---\n";
            continue;
        }
        if (entry.kind == MENU_POPUP) {
            out += std::string(entry.text ? entry.text : "") + " >\n";
            describe_menu(entry.popup, depth + 1, out);
            continue;
        }
        out += entry.text ? entry.text : "<bitmap>";
        out += " [" + std::to_string(entry.command) + "]";
        if (entry.flags & MENU_ITEM_CHECKED) out += " checked";
        if (entry.flags & MENU_ITEM_GREYED) out += " greyed";
        if (entry.flags & MENU_ITEM_BAR_BREAK) out += " break";
        out += "\n";
    }
}

}  // namespace

// ---- the back end ----

uint64_t backend_now() { return state.clock; }

void backend_wait(uint64_t deadline) {
    apply_due_events();
    if (core_input_pending() || deadline <= state.clock) return;
    uint64_t next = state.script.empty() ? UINT64_MAX : state.script.begin()->first;
    next = std::min(next, deadline);
    if (next == UINT64_MAX) trip("the program waits for input that nothing will give");
    if (next > state.limit) trip("the virtual time limit was passed");
    state.clock = std::max(state.clock, next);
    apply_due_events();
}

void backend_sleep(uint32_t ms) { advance(ms); }

void backend_beep(uint32_t frequency, uint32_t ms) {
    state.tones.push_back(ToneRecord{frequency, ms, state.clock});
    advance(ms);
}

void backend_window_created(Window *window) {
    if (!is_dialog(window)) {
        char title[256];
        get_window_text(window, title, sizeof title);
        state.titles.push_back(TitleRecord{title, state.clock});
        return;
    }
    DialogRecord record{};
    record.template_id = get_dialog_template_id(window);
    const DialogTemplate *dialog_template = core_dialog_template(window);
    record.caption = dialog_template && dialog_template->caption ? dialog_template->caption : "";
    record.opened_at = state.clock;
    record.open = 1;
    record.window = window;
    refresh_record(record, window);
    state.dialogs.push_back(record);
    Answer scratch;
    if (const Answer *answer = answer_for(record.template_id, &scratch)) {
        if (answer->action != ANSWER_NONE) {
            schedule(state.clock + answer->delay,
                     Event{EVENT_ANSWER, 0, answer->action, answer->button, state.dialogs.size() - 1, nullptr});
        }
    }
}

void backend_window_destroyed(Window *window) {
    DialogRecord *record = record_of(window);
    if (record == nullptr) return;
    refresh_record(*record, window);
    record->open = 0;
    record->closed_at = state.clock;
    record->result = core_dialog_result(window);
    record->end_message = core_dialog_end_message(window, &record->end_wparam);
    record->window = nullptr;
}

void backend_window_changed(Window *window, uint32_t what) {
    if (DialogRecord *record = record_of(window)) {
        refresh_record(*record, window);
        if ((what & CHANGE_SHOW) && core_is_visible(window)) {
            Window *owner = core_dialog_owner(window);
            record->owner_disabled = owner != nullptr && !is_window_enabled(owner);
        }
        return;
    }
    if ((what & CHANGE_TITLE) && !is_dialog(window)) {
        char title[256];
        get_window_text(window, title, sizeof title);
        state.titles.push_back(TitleRecord{title, state.clock});
    }
}

void backend_present(Window *, const Rect *) {}

int32_t backend_screen_width() { return state.screen_width; }
int32_t backend_screen_height() { return state.screen_height; }
Rect backend_desktop_rect() {
    return state.desktop_set ? state.desktop : Rect{0, 0, state.screen_width, state.screen_height};
}
int32_t backend_mouse_present() { return state.mouse_present; }

Colour backend_system_colour(int32_t which) {
    switch (which) {
    case SYSTEM_COLOUR_WINDOW:
        return state.window_colour;
    case SYSTEM_COLOUR_WINDOW_TEXT:
        return state.window_text_colour;
    default:
        return state.dialog_colour;
    }
}

void backend_frame_margins(Window *window, Rect *margins) {
    const DialogTemplate *dialog_template = core_dialog_template(window);
    int32_t kind = FRAME_PLAIN;
    if (dialog_template != nullptr) {
        kind = (dialog_template->frame & DIALOG_CAPTION) ? FRAME_DIALOG_CAPTION : FRAME_DIALOG_BORDER;
    } else if (get_window_menu(window) != nullptr) {
        kind = FRAME_WITH_MENU;
    }
    *margins = state.frames[kind];
}

// ---- the test interface ----

namespace {
double pixel_ratio = 1.0;
}

void test_reset() {
    core_reset();
    state = TestState();
    pixel_ratio = 1.0;
    install_hooks();
}

void test_set_pixel_ratio(double ratio) { pixel_ratio = ratio; }
double backend_pixel_ratio(Window *) { return pixel_ratio; }

// Every font has the core's fixed 96-dpi metrics, whatever the machine has.
void backend_font_metrics(const char *font_name, int32_t point_size, FontMetrics *metrics) {
    core_estimated_font_metrics(font_name, point_size, metrics);
}

uint64_t test_now() { return state.clock; }

void test_set_screen_size(int32_t width, int32_t height) {
    state.screen_width = width;
    state.screen_height = height;
}
void test_set_desktop(Rect desktop) {
    state.desktop = desktop;
    state.desktop_set = true;
}
void test_set_mouse_present(int32_t present) { state.mouse_present = present; }

void test_set_system_colour(int32_t which, Colour colour) {
    if (which == SYSTEM_COLOUR_WINDOW) state.window_colour = colour;
    else if (which == SYSTEM_COLOUR_WINDOW_TEXT) state.window_text_colour = colour;
    else state.dialog_colour = colour;
}

void test_set_frame_margins(int32_t kind, Rect margins) {
    if (kind >= 0 && kind < FRAME_KINDS) state.frames[kind] = margins;
}

void test_set_utc(uint64_t ms_since_1970) { state.utc_base = ms_since_1970; }
void test_set_nearest_colour(Colour (*nearest_colour)(Colour colour)) { state.nearest = nearest_colour; }

void test_fail_operation(int32_t operation, int32_t nth, uint32_t error_code) {
    state.faults.push_back(Fault{operation, std::max(nth, 0), error_code});
}

void test_set_time_limit(uint64_t ms) { state.limit = ms; }
int32_t test_guard_tripped() { return state.tripped ? 1 : 0; }

void test_mouse(uint64_t at, uint32_t message, int32_t x, int32_t y) {
    schedule(at, Event{EVENT_MOUSE, message, x, y, 0, nullptr});
}
void test_key(uint64_t at, int32_t key, uint32_t modifiers) {
    schedule(at, Event{EVENT_KEY, 0, key, int32_t(modifiers), 0, nullptr});
}
void test_menu_command(uint64_t at, int32_t command) { schedule(at, Event{EVENT_MENU, 0, command, 0, 0, nullptr}); }
void test_close_request(uint64_t at) { schedule(at, Event{EVENT_CLOSE, 0, 0, 0, 0, nullptr}); }
void test_minimise(uint64_t at) { schedule(at, Event{EVENT_MINIMISE, 0, 0, 0, 0, nullptr}); }
void test_restore(uint64_t at) { schedule(at, Event{EVENT_RESTORE, 0, 0, 0, 0, nullptr}); }
void test_resize(uint64_t at, int32_t client_width, int32_t client_height) {
    schedule(at, Event{EVENT_RESIZE, 0, client_width, client_height, 0, nullptr});
}
void test_move(uint64_t at, int32_t x, int32_t y) { schedule(at, Event{EVENT_MOVE, 0, x, y, 0, nullptr}); }
void test_activate(uint64_t at, int32_t active) { schedule(at, Event{EVENT_ACTIVATE, 0, active, 0, 0, nullptr}); }
void test_capture_lost(uint64_t at) { schedule(at, Event{EVENT_CAPTURE_LOST, 0, 0, 0, 0, nullptr}); }
void test_end_session(uint64_t at) { schedule(at, Event{EVENT_END_SESSION, 0, 0, 0, 0, nullptr}); }
void test_call_at(uint64_t at, std::function<void()> action) {
    schedule(at, Event{EVENT_CALL, 0, 0, 0, 0, std::move(action)});
}

void test_answer_next_dialog(int32_t action, int32_t button, uint64_t delay_ms) {
    state.queued_answers.push_back(Answer{0, action, button, delay_ms});
}

void test_answer_dialogs(int32_t template_id, int32_t action, int32_t button, uint64_t delay_ms) {
    state.standing_answers.push_back(Answer{template_id, action, button, delay_ms});
}

const std::vector<ToneRecord> &test_tones() { return state.tones; }
const std::vector<TitleRecord> &test_titles() { return state.titles; }

std::string test_current_title() {
    char title[256];
    Window *main = test_main_window();
    if (main == nullptr) return "";
    get_window_text(main, title, sizeof title);
    return title;
}

const std::vector<DialogRecord> &test_dialogs() { return state.dialogs; }

std::string test_dialog_text(const DialogRecord &dialog, int32_t control_id) {
    for (const ControlRecord &control : dialog.controls) {
        if (control.id == control_id) return control.text;
    }
    return "";
}

Window *test_open_dialog() { return open_dialog(); }

const std::vector<EndSessionRecord> &test_end_session_answers() { return state.end_session; }

void test_record_messages(int32_t on) { state.record_messages = on != 0; }
const std::vector<MessageRecord> &test_messages() { return state.messages; }

Window *test_main_window() {
    for (int32_t i = 0; Window *window = core_window_at(i); i++) {
        if (!is_dialog(window)) return window;
    }
    return nullptr;
}

Colour test_window_pixel(Window *window, int32_t x, int32_t y) {
    const Image *surface = core_window_surface(window);
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->width || y >= surface->height) return 0xFFFFFFFFu;
    return surface->pixel(x, y) & 0xFFFFFFu;
}

Colour test_bitmap_pixel(Bitmap *bitmap, int32_t x, int32_t y) {
    const Image *image = core_bitmap_image(bitmap);
    if (image == nullptr || x < 0 || y < 0 || x >= image->width || y >= image->height) return 0xFFFFFFFFu;
    return image->pixel(x, y) & 0xFFFFFFu;
}

int32_t test_cursor_count() { return core_cursor_count(); }

std::string test_menu_text(Menu *menu) {
    std::string out;
    describe_menu(menu, 0, out);
    return out;
}
