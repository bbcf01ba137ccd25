// Dragging a user's piece with the left button: pick-up, sprite movement
// and the drop that the rules accept or refuse.
#include "display/drag.h"

#include "control/autoplay.h"
#include "control/shell.h"
#include "display/dice_view.h"
#include "display/layout.h"
#include "display/palette.h"
#include "display/render.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/moves.h"

int32_t held_slot = -1;
int32_t held_owner = -1;
int32_t drag_x = 0;
int32_t drag_y = 0;
int32_t dragging = 0;
int32_t sprite_visible = 0;

static bool contains(const Rect *r, int32_t x, int32_t y) {
    return x >= r->left && x < r->right && y >= r->top && y < r->bottom;
}

void toggle_drag_sprite(int32_t x, int32_t y) {
    if (!memory_dc) return;
    Rect box = {x - ring_half_dev.x, y - ring_half_dev.y, 0, 0};
    box.right = box.left + piece_size_dev.x;
    box.bottom = box.top + piece_size_dev.y;
    bit_blt(memory_dc, box.left, box.top, piece_size_dev.x, piece_size_dev.y, memory_dc, sprite_origin.x,
            sprite_origin.y, ROP_XOR);
    invalidate_rect(main_window, &box, 0);
}

void drag_press(int32_t x, int32_t y) {
    // A press while a piece is still held (its release was lost with the
    // capture) must not move the point where the sprite is shown, or the
    // next inversion would land elsewhere and leave a ghost behind.
    if (held_slot != -1) return;
    drag_x = x;
    drag_y = y;
    if (!pick_up_piece(x, y)) return;
    dragging = 1;
    set_capture(main_window);
    show_cursor(0);
    sprite_visible = 1;
    toggle_drag_sprite(drag_x, drag_y);
}

void drag_move(int32_t x, int32_t y) {
    if (!dragging || autoplay_on || held_slot == -1) return;
    if (x < drag_clip.left) {
        x = drag_clip.left;
    } else if (x >= drag_clip.right) {
        x = drag_clip.right - 1;
    }
    if (y < drag_clip.top) {
        y = drag_clip.top;
    } else if (y >= drag_clip.bottom) {
        y = drag_clip.bottom - 1;
    }
    if (x == drag_x && y == drag_y) return;
    if (sprite_visible) toggle_drag_sprite(drag_x, drag_y);
    drag_x = x;
    drag_y = y;
    toggle_drag_sprite(x, y);
    sprite_visible = 1;
}

void drag_release(int32_t x, int32_t y) {
    int32_t holding = held_slot != -1;
    dragging = 0;
    if (sprite_visible && holding) toggle_drag_sprite(drag_x, drag_y);
    sprite_visible = 0;
    release_capture();
    if (holding) show_cursor(1);
    drag_x = x;
    drag_y = y;
    drop_piece(x, y);
}

int32_t pick_up_piece(int32_t x, int32_t y) {
    if (held_slot != -1 || !has_legal_move(user_board)) return 0;
    for (int32_t i = 0; i < SLOT_COUNT; i++) {
        Slot *s = &slots[i];
        if (s->count > 0 && s->owner == SIDE_USER && !s->no_pick && contains(&s->rect_dev, x, y)) {
            s->count--;
            draw_slot(i, 1);
            held_slot = i;
            held_owner = s->owner;
            if (s->count == 0) s->owner = 0;
            return 1;
        }
    }
    return 0;
}

int32_t drop_piece(int32_t x, int32_t y) {
    if (held_slot == -1) return 0;
    int32_t result = 0;
    for (int32_t i = 0; i < SLOT_COUNT; i++) {
        Slot *s = &slots[i];
        if (s->no_drop || i == held_slot || (s->count > 1 && s->owner != held_owner) ||
            !contains(&s->rect_dev, x, y)) {
            continue;
        }
        int32_t from = slot_to_user[held_slot];
        int32_t to = slot_to_user[i];
        user_drop = 1;
        if (from >= 0 && to >= 0 && test_move(user_board, computer_board, from, to)) {
            // The drag already showed the piece's way; a hit piece is still
            // animated to the bar by the move itself.
            make_move(user_board, computer_board, from, to, 0);
            s->owner = SIDE_USER;
            s->count++;
            draw_slot(i, 1);
            boards_from_slots();
            result = 1;
        }
        user_drop = 0;
    }
    if (!result) {
        slots[held_slot].count++;
        slots[held_slot].owner = held_owner;
        draw_slot(held_slot, 1);
    }
    held_owner = -1;
    held_slot = -1;
    return result;
}
