// Modal dialogs: building a dialog window from its template (dialog units
// converted with the template font's metrics), the nested message loop,
// the default dialog handling (Escape, Return, close), the colour messages
// and the control texts.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core_state.h"
#include "platform/dialog.h"

void core_estimated_font_metrics(const char *font_name, int32_t point_size, FontMetrics *metrics) {
    int32_t pixels = (std::clamp(point_size, 1, 144) * 96 + 36) / 72;
    metrics->height = pixels + (pixels + 2) / 4;
    metrics->average_width = std::max(1, (pixels + 1) / 2);
    std::snprintf(metrics->family, sizeof metrics->family, "%s", font_name ? font_name : "");
}

// Average character width and line height of the template font, in pixels,
// as the back end measures them, kept within sane bounds.
void core_dialog_base_units(const char *font_name, int32_t point_size, int32_t *average_width, int32_t *height,
                            std::string *used_font) {
    FontMetrics metrics{};
    backend_font_metrics(font_name, std::clamp(point_size, 1, 144), &metrics);
    metrics.family[sizeof metrics.family - 1] = 0;
    *average_width = std::clamp(metrics.average_width, 1, 1024);
    *height = std::clamp(metrics.height, 1, 2048);
    if (used_font) *used_font = metrics.family;
}

static int32_t units_x(int32_t units, int32_t average_width) { return (units * average_width + 2) / 4; }
static int32_t units_y(int32_t units, int32_t height) { return (units * height + 4) / 8; }

// ---- the dialog procedure's wrapper ----

namespace {
// Restores the record of the message being delivered, also on unwinding.
struct CurrentMessage {
    Window *dialog;
    uint32_t message;
    uintptr_t wparam;
    ~CurrentMessage() {
        if (is_window(dialog)) {
            dialog->current_message = message;
            dialog->current_wparam = wparam;
        }
    }
};
}  // namespace

static int32_t default_button(Window *dialog) {
    for (const ControlState &control : dialog->controls) {
        if (control.kind == CONTROL_DEFAULT_BUTTON) return control.id;
    }
    return CMD_OK;
}

intptr_t core_dialog_dispatch(Window *dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    intptr_t result;
    {
        CurrentMessage saved{dialog, dialog->current_message, dialog->current_wparam};
        dialog->current_message = message;
        dialog->current_wparam = wparam;
        result = dialog->dialog_procedure(dialog, message, wparam, lparam);
    }
    if (message == MSG_INIT_DIALOG || message == MSG_COLOUR_DIALOG || message == MSG_COLOUR_STATIC) return result;
    if (result != 0 || !is_window(dialog)) return result;
    switch (message) {
    case MSG_KEY_DOWN:
        if (wparam == KEY_ESCAPE) return send_message(dialog, MSG_COMMAND, CMD_CANCEL, 0);
        if (wparam == KEY_RETURN) return send_message(dialog, MSG_COMMAND, uintptr_t(default_button(dialog)), 0);
        return 0;
    case MSG_CLOSE:
        return send_message(dialog, MSG_COMMAND, CMD_CANCEL, 0);
    case MSG_PAINT: {
        PaintInfo paint;
        bool erase = dialog->erase_pending;
        begin_paint(dialog, &paint);
        if (erase) core_dialog_erase(dialog);
        end_paint(dialog, &paint);
        return 0;
    }
    default:
        return 0;
    }
}

// Paints the dialog's background in the colour its procedure answers (or
// the system's dialog colour) and asks the colour of every static text.
void core_dialog_erase(Window *dialog) {
    DeviceContext *dc = dialog->own_dc;
    Colour fallback = backend_system_colour(SYSTEM_COLOUR_DIALOG);
    intptr_t answer = send_message(dialog, MSG_COLOUR_DIALOG, uintptr_t(dc), intptr_t(dialog));
    if (!is_window(dialog)) return;
    Brush *brush = reinterpret_cast<Brush *>(answer);
    dialog->custom_background = answer != 0 && core_alive(brush);
    dialog->dialog_background = dialog->custom_background ? brush->colour : fallback;
    dialog->surface.fill(0xFF000000u | dialog->dialog_background);
    for (size_t i = 0; i < dialog->controls.size(); i++) {
        ControlState &control = dialog->controls[i];
        if (control.kind != CONTROL_TEXT_LEFT && control.kind != CONTROL_TEXT_CENTRED) {
            control.background = fallback;
            control.custom_background = false;
            continue;
        }
        int32_t id = control.id;
        answer = send_message(dialog, MSG_COLOUR_STATIC, uintptr_t(dc), intptr_t(id));
        if (!is_window(dialog) || i >= dialog->controls.size()) return;
        brush = reinterpret_cast<Brush *>(answer);
        ControlState &now = dialog->controls[i];
        now.custom_background = answer != 0 && core_alive(brush);
        now.background = now.custom_background ? brush->colour : fallback;
    }
    Rect all{0, 0, dialog->client_size.x, dialog->client_size.y};
    backend_window_changed(dialog, CHANGE_CONTROLS);
    if (!rect_empty(all)) backend_present(dialog, &all);
}

void core_end_owned_dialogs(Window *owner) {
    for (Window *window : core.windows) {
        if (window->dialog_template != nullptr && window->owner == owner) {
            if (!window->dialog_ended) {
                window->dialog_ended = true;
                window->dialog_result = -1;
            }
            window->owner = nullptr;
        }
    }
}

// ---- dialog_box ----

namespace {
// Ends a modal dialog whichever way its loop is left: the owner gets its
// input back and the dialog window goes. When an exception (a fatal error)
// unwinds through the loop, the same happens and any further exception
// from the clean-up is dropped, the first one being on its way already.
struct ModalScope {
    Window *dialog;
    uint64_t dialog_serial;
    Window *owner;
    uint64_t owner_serial;
    bool owner_disabled;
    bool done;

    static bool same(Window *window, uint64_t serial) { return is_window(window) && window->serial == serial; }
    void finish() {
        done = true;
        if (owner_disabled && same(owner, owner_serial)) enable_window(owner, 1);
        if (same(dialog, dialog_serial)) destroy_window(dialog);
        if (same(owner, owner_serial)) core_set_active(owner, true);
    }
    ~ModalScope() {
        if (done) return;
        try {
            finish();
        } catch (...) {
        }
    }
};
}  // namespace

intptr_t dialog_box(const DialogTemplate *dialog_template, Window *owner, DialogProc procedure) {
    if (dialog_template == nullptr || procedure == nullptr || dialog_template->control_count < 0 ||
        (dialog_template->control_count > 0 && dialog_template->controls == nullptr)) {
        core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
        return -1;
    }
    if (owner != nullptr && !core_valid_window(owner)) return -1;
    if (core_faulted(FAULT_DIALOG)) return -1;

    Window *dialog = core_new_window();
    dialog->dialog_template = dialog_template;
    dialog->dialog_procedure = procedure;
    dialog->owner = owner;
    dialog->title = dialog_template->caption ? dialog_template->caption : "";
    core_add_window(dialog);
    dialog->margins = core_frame_margins(dialog);

    int32_t average_width = 0, height = 0;
    core_dialog_base_units(dialog_template->font_name, dialog_template->point_size, &average_width, &height,
                           &dialog->font_name);
    dialog->point_size = std::clamp(dialog_template->point_size, 1, 144);
    int32_t width_px = std::clamp(units_x(dialog_template->width, average_width), 0, 8192);
    int32_t height_px = std::clamp(units_y(dialog_template->height, height), 0, 8192);
    dialog->client_size = Point{width_px, height_px};
    dialog->pixel_size = dialog->client_size;  // a dialog's pixels are screen pixels
    dialog->dialog_background = backend_system_colour(SYSTEM_COLOUR_DIALOG);
    dialog->surface.allocate(width_px, height_px, 0xFF000000u | dialog->dialog_background);
    for (int32_t i = 0; i < dialog_template->control_count; i++) {
        const DialogControl &c = dialog_template->controls[i];
        int32_t left = units_x(c.x, average_width), top = units_y(c.y, height);
        dialog->controls.push_back(ControlState{
            c.kind, c.id, c.text ? c.text : "",
            Rect{left, top, left + units_x(c.width, average_width), top + units_y(c.height, height)},
            dialog->dialog_background, false});
    }

    // Until its procedure places it, the dialog sits centred over its owner.
    // In 64 bits: the owner may sit anywhere its position allows.
    int64_t area_left = 0, area_top = 0, area_w = backend_screen_width(), area_h = backend_screen_height();
    if (owner != nullptr && !owner->minimised) {
        Point origin = client_to_screen(owner, Point{0, 0});
        area_left = origin.x, area_top = origin.y;
        area_w = owner->client_size.x, area_h = owner->client_size.y;
    }
    int64_t outer_w = int64_t(width_px) + dialog->margins.left + dialog->margins.right;
    int64_t outer_h = int64_t(height_px) + dialog->margins.top + dialog->margins.bottom;
    dialog->position =
        core_window_position(area_left + (area_w - outer_w) / 2, area_top + (area_h - outer_h) / 2);
    backend_window_created(dialog);

    ModalScope scope{dialog, dialog->serial, owner, owner ? owner->serial : 0, false, false};
    if (owner != nullptr && owner->enabled) {
        enable_window(owner, 0);
        scope.owner_disabled = true;
    }
    auto open = [&scope] { return ModalScope::same(scope.dialog, scope.dialog_serial); };
    send_message(dialog, MSG_INIT_DIALOG, 0, 0);
    if (open() && !dialog->dialog_ended && !dialog->visible) show_window(dialog, SHOW_NORMAL);

    while (open() && !dialog->dialog_ended) {
        Message message;
        if (!get_message(&message)) {
            // The program is quitting: leave the dialog and let the outer
            // loop see the quit message too.
            post_quit_message(int32_t(message.wparam));
            dialog->dialog_result = -1;
            break;
        }
        translate_message(&message);
        dispatch_message(&message);
    }
    intptr_t result = open() ? dialog->dialog_result : -1;
    scope.finish();
    return result;
}

void end_dialog(Window *dialog, intptr_t result) {
    if (!core_valid_window(dialog) || dialog->dialog_template == nullptr) {
        core_fail(PLATFORM_ERROR_BAD_HANDLE);
        return;
    }
    if (dialog->dialog_ended) return;
    dialog->dialog_ended = true;
    dialog->dialog_result = result;
    dialog->end_message = dialog->current_message;
    dialog->end_wparam = dialog->current_wparam;
}

static ControlState *find_control(Window *dialog, int32_t control_id) {
    if (!core_valid_window(dialog)) return nullptr;
    for (ControlState &control : dialog->controls) {
        if (control.id == control_id) return &control;
    }
    core_fail(PLATFORM_ERROR_NOT_FOUND);
    return nullptr;
}

int32_t set_dialog_item_text(Window *dialog, int32_t control_id, const char *text) {
    ControlState *control = find_control(dialog, control_id);
    if (control == nullptr) return 0;
    control->text = text ? text : "";
    backend_window_changed(dialog, CHANGE_CONTROLS);
    return 1;
}

int32_t get_dialog_item_text(Window *dialog, int32_t control_id, char *text, int32_t size) {
    if (text == nullptr || size <= 0) return core_fail(PLATFORM_ERROR_BAD_ARGUMENT);
    text[0] = 0;
    ControlState *control = find_control(dialog, control_id);
    if (control == nullptr) return 0;
    size_t n = std::min(control->text.size(), size_t(size - 1));
    std::memcpy(text, control->text.data(), n);
    text[n] = 0;
    return int32_t(n);
}

int32_t get_dialog_template_id(Window *dialog) {
    if (!is_window(dialog) || dialog->dialog_template == nullptr) return 0;
    return dialog->dialog_template->id;
}

// ---- reading dialogs (back ends, tests) ----

Window *core_dialog_owner(Window *dialog) { return is_window(dialog) ? dialog->owner : nullptr; }

const DialogTemplate *core_dialog_template(Window *dialog) {
    return is_window(dialog) ? dialog->dialog_template : nullptr;
}

int32_t core_dialog_control_count(Window *dialog) {
    return is_window(dialog) ? int32_t(dialog->controls.size()) : 0;
}

int32_t core_dialog_control(Window *dialog, int32_t index, DialogControlState *state) {
    if (!is_window(dialog) || state == nullptr || index < 0 || size_t(index) >= dialog->controls.size()) return 0;
    const ControlState &c = dialog->controls[size_t(index)];
    *state = DialogControlState{c.kind, c.id, c.text.c_str(), c.rect, c.background, c.custom_background ? 1 : 0};
    return 1;
}

int32_t core_dialog_background(Window *dialog, Colour *colour) {
    if (!is_window(dialog)) return 0;
    if (colour) *colour = dialog->dialog_background;
    return dialog->custom_background ? 1 : 0;
}

uint32_t core_dialog_end_message(Window *dialog, uintptr_t *wparam) {
    if (!is_window(dialog) || !dialog->dialog_ended) return 0;
    if (wparam) *wparam = dialog->end_wparam;
    return dialog->end_message;
}

intptr_t core_dialog_result(Window *dialog) { return is_window(dialog) ? dialog->dialog_result : 0; }

const char *core_dialog_font(Window *dialog, int32_t *point_size) {
    if (!is_window(dialog) || dialog->dialog_template == nullptr) return nullptr;
    if (point_size) *point_size = dialog->point_size;
    return dialog->font_name.c_str();
}
