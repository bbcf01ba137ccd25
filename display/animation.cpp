// The move animation: the drag sprite flashed along the way from one slot
// to another (lift to the board's middle line, slide, drop), with the slots
// kept up to date and the landing tone.
#include "display/animation.h"

#include "control/shell.h"
#include "display/drag.h"
#include "display/layout.h"
#include "display/palette.h"
#include "display/render.h"
#include "platform/system.h"
#include "platform/window.h"
#include "rules/board.h"
#include "ui/options.h"

int32_t animation_speed() {
    if (anim_speed < 0) return 0;
    if (anim_speed > ANIM_SPEED_MAX) return ANIM_SPEED_MAX;
    return anim_speed;
}

void flash_sprite(int32_t x, int32_t y) {
    uint32_t pause = animation_speed() <= 9 ? FRAME_PAUSE_SLOW_MS : FRAME_PAUSE_FAST_MS;
    toggle_drag_sprite(x, y);
    update_window(main_window);
    sleep_ms(pause);
    toggle_drag_sprite(x, y);
    update_window(main_window);
    sleep_ms(pause);
}

// Flashes the sprite from start towards end in steps of step along one
// axis, the other coordinate fixed; no frame when start equals end.
static void fly(int32_t start, int32_t end, int32_t step, int32_t fixed, int32_t vertical) {
    if (start > end) {
        for (int32_t v = start; v > end; v -= step) vertical ? flash_sprite(fixed, v) : flash_sprite(v, fixed);
    } else {
        for (int32_t v = start; v < end; v += step) vertical ? flash_sprite(fixed, v) : flash_sprite(v, fixed);
    }
}

void animate_piece(int32_t from, int32_t to, int32_t side) {
    if (from < 0 || from >= SLOT_INDEX_COUNT || to < 0 || to >= SLOT_INDEX_COUNT) return;
    const int32_t *to_slot = side == SIDE_USER ? user_to_slot : computer_to_slot;
    Slot *src = &slots[to_slot[from]];
    int32_t dst_index = to_slot[to];
    Slot *dst = &slots[dst_index];
    if (src->count == 0) {
        src->owner = 0;
        return;
    }
    if (dst->count > 0 && dst->owner != side) return;

    int32_t x0 = src->triangle_dev[1].x;
    int32_t y0 = src->next_y;
    int32_t t = travel_point_dev.y;
    int32_t x1 = dst->triangle_dev[1].x;
    int32_t y1 = dst->next_y;
    if (dst->count == 0 && dst_index >= SLOT_FIRST_BOTTOM) y1 = client_height - dst->next_y;

    if (dst->count == 0) dst->owner = side;
    dst->count++;
    src->count--;
    if (src->count == 0) src->owner = 0;
    draw_slot(to_slot[from], 1);

    if (memory_dc) {
        int32_t speed = animation_speed();
        int32_t sx = step_base_dev.x + speed + 1;
        int32_t sy = step_base_dev.y + speed + 1;
        if (to == BAR) {
            sx += 4 * step_base_dev.x;
            sy += 4 * step_base_dev.y;
        }
        fly(y0, t, sy, x0, 1);
        fly(x0, x1, sx, t, 0);
        fly(t, y1, sy, x1, 1);
    }
    if (sound_on && to != BAR) {
        beep(side == SIDE_COMPUTER ? LANDING_TONE_COMPUTER_HZ : LANDING_TONE_USER_HZ, LANDING_TONE_MS);
    }
    draw_slot(dst_index, 1);
}
