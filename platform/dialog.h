// Modal dialogs built from templates.
// dialog_box runs a nested message loop until the dialog's procedure calls
// end_dialog. Meanwhile the owner gets no mouse, key or menu input, but its
// paint and timer messages are still dispatched to it. The procedure gets
// MSG_INIT_DIALOG, MSG_COMMAND for buttons (Escape as CMD_CANCEL), its own
// MSG_TIMER messages and the two colour messages.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct DialogTemplate;

// Returns the value given to end_dialog, or -1 when the dialog cannot be created.
intptr_t dialog_box(const DialogTemplate *dialog_template, Window *owner, DialogProc procedure);
void end_dialog(Window *dialog, intptr_t result);
int32_t set_dialog_item_text(Window *dialog, int32_t control_id, const char *text);
int32_t get_dialog_item_text(Window *dialog, int32_t control_id, char *text, int32_t size);
// The id of the template the dialog was built from, or 0 for an ordinary window.
int32_t get_dialog_template_id(Window *dialog);
