// The board's geometry in the virtual 1036 x 940 space, its device copy for
// the current client size, and the slot <-> board piece-count copies.
#include "display/layout.h"

#include "control/shell.h"
#include "platform/window.h"
#include "rules/board.h"

Slot slots[SLOT_COUNT];

const int32_t slot_parity[SLOT_COUNT] = {0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0,
                                         1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0};
const int32_t slot_to_user[SLOT_COUNT] = {-1, 1,  2,  3,  4,  5,  6,  0,  7,  8,  9,  10, 11, 12,
                                          13, 14, 15, 16, 17, 18, -1, 19, 20, 21, 22, 23, 24, 25};
const int32_t slot_to_computer[SLOT_COUNT] = {25, 24, 23, 22, 21, 20, 19, -1, 18, 17, 16, 15, 14, 13,
                                              12, 11, 10, 9,  8,  7,  0,  6,  5,  4,  3,  2,  1,  -1};
const int32_t user_to_slot[SLOT_INDEX_COUNT] = {7,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13,
                                                14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27};
const int32_t computer_to_slot[SLOT_INDEX_COUNT] = {20, 26, 25, 24, 23, 22, 21, 19, 18, 17, 16, 15, 14,
                                                    13, 12, 11, 10, 9,  8,  6,  5,  4,  3,  2,  1,  0};

Point bar_frame[4], bar_panel[4], tray_frame[4], tray_panel[4];
Point bar_frame_dev[4], bar_panel_dev[4], tray_frame_dev[4], tray_panel_dev[4];

Point piece_size, piece_cell;
Point ring_half, ring_third, ring_quarter, ring_seventh;
Point travel_point = {0, 470};
Point step_base = {15, 13};
Point die_size = {83, 83};
Point die1_pos = {100, 429};
Point die2_pos = {191, 429};
Point die_corner = {27, 27};
Point piece_size_dev, piece_cell_dev;
Point ring_half_dev, ring_third_dev, ring_quarter_dev, ring_seventh_dev;
Point travel_point_dev, step_base_dev;
Point die_size_dev, die1_pos_dev, die2_pos_dev, die_corner_dev;

const Rect pip_rects[7][MAX_PIPS] = {
    {},
    {{32, 32, 51, 51}},
    {{55, 9, 74, 28}, {9, 55, 28, 74}},
    {{55, 9, 74, 28}, {32, 32, 51, 51}, {9, 55, 28, 74}},
    {{9, 9, 28, 28}, {55, 9, 74, 28}, {9, 55, 28, 74}, {55, 55, 74, 74}},
    {{9, 9, 28, 28}, {55, 9, 74, 28}, {32, 32, 51, 51}, {9, 55, 28, 74}, {55, 55, 74, 74}},
    {{9, 9, 28, 28}, {9, 32, 28, 51}, {9, 55, 28, 74}, {55, 9, 74, 28}, {55, 32, 74, 51}, {55, 55, 74, 74}},
};
Rect pip_rects_dev[7][MAX_PIPS];

Rect middle_left, middle_right;

Rect client_rect = {0, 0, 0, 0};
int32_t client_width = 0;
int32_t client_height = 0;
double scale_x = 0.0;
double scale_y = 0.0;
int32_t geometry_changed = 1;
Rect drag_clip = {0, 0, 0, 0};

static void set_quad(Point *quad, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    quad[0] = Point{left, top};
    quad[1] = Point{right, top};
    quad[2] = Point{right, bottom};
    quad[3] = Point{left, bottom};
}

// Moves a slot's triangle and rectangle by (dx, dy).
static void shift_slot(Slot *slot, int32_t dx, int32_t dy) {
    for (Point &p : slot->triangle) {
        p.x += dx;
        p.y += dy;
    }
    slot->rect.left += dx;
    slot->rect.right += dx;
    slot->rect.top += dy;
    slot->rect.bottom += dy;
}

static bool is_special_slot(int32_t k) {
    return k == SLOT_COMPUTER_TRAY || k == SLOT_USER_BAR || k == SLOT_COMPUTER_BAR || k == SLOT_USER_TRAY;
}

void layout_board() {
    for (int32_t k = 0; k < SLOT_COUNT; k++) {
        Slot *slot = &slots[k];
        if (k < SLOT_FIRST_BOTTOM) {
            int32_t x = 914 - 70 * k;
            slot->triangle[0] = Point{x, 4};
            slot->triangle[1] = Point{x + 35, 334};
            slot->triangle[2] = Point{x + 70, 4};
            slot->rect = Rect{x, 4, x + 70, 408};
        } else {
            int32_t x = 70 * k - 976;
            slot->triangle[0] = Point{x, 936};
            slot->triangle[1] = Point{x + 35, 606};
            slot->triangle[2] = Point{x + 70, 936};
            slot->rect = Rect{x, 532, x + 70, 936};
        }
        // The right half leaves room for the bar.
        if (k <= 6 || k >= 21) shift_slot(slot, 24, 0);
        // Bars and trays sit further right and away from the outer edge.
        if (is_special_slot(k)) shift_slot(slot, 12, k < SLOT_FIRST_BOTTOM ? 16 : -16);
        slot->owner = 0;
        slot->count = 0;
        slot->next_y = 0;
        slot->no_pick = 0;
        slot->no_drop = 0;
    }
    set_quad(bar_frame, slots[8].rect.right + 2, 5, slots[6].rect.left - 3, 935);
    set_quad(bar_panel, slots[7].rect.left - 2, 13, slots[7].rect.right + 1, 927);
    set_quad(tray_frame, slots[1].rect.right + 2, 4, slots[0].rect.right + 12, 936);
    set_quad(tray_panel, slots[0].rect.left - 2, 12, slots[0].rect.right + 4, 928);
    piece_size = Point{68, 68};
    piece_cell = Point{70, 70};
    ring_half = Point{68 / 2, 68 / 2};
    ring_third = Point{68 / 3, 68 / 3};
    ring_quarter = Point{68 / 4, 68 / 4};
    ring_seventh = Point{68 / 7, 68 / 7};

    slots[SLOT_COMPUTER_TRAY].no_drop = 1;
    slots[SLOT_USER_BAR].no_drop = 1;
    slots[SLOT_COMPUTER_BAR].no_drop = 1;
    slots[SLOT_COMPUTER_TRAY].no_pick = 1;
    slots[SLOT_COMPUTER_BAR].no_pick = 1;

    for (int32_t i = 0; i < BOARD_SIZE; i++) {
        user_board[i] = 0;
        computer_board[i] = 0;
    }
    int32_t *const boards[2] = {user_board, computer_board};
    for (int32_t *board : boards) {
        board[1] = 2;
        board[12] = 5;
        board[17] = 3;
        board[19] = 5;
    }
    slots_from_boards();
}

void measure_client() {
    Rect rect;
    if (!get_client_rect(main_window, &rect)) fatal_error("Can't Get Client size");
    if (rect.left == client_rect.left && rect.right == client_rect.right && rect.top == client_rect.top &&
        rect.bottom == client_rect.bottom) {
        geometry_changed = 0;
        return;
    }
    geometry_changed = 1;
    client_rect = rect;
    client_width = rect.right - rect.left + 1;
    client_height = rect.bottom - rect.top + 1;
    scale_x = client_width * (1.0 / double(VIRTUAL_WIDTH));
    scale_y = client_height * (1.0 / double(VIRTUAL_HEIGHT));
}

void scale_point(const Point *src, Point *dst) {
    Point p = *src;
    dst->x = int32_t(p.x * scale_x);
    dst->y = int32_t(p.y * scale_y);
}

void scale_points(const Point *src, Point *dst, int32_t n) {
    for (int32_t i = 0; i < n; i++) scale_point(&src[i], &dst[i]);
}

void scale_rect(const Rect *src, Rect *dst) {
    Rect r = *src;
    dst->left = int32_t(r.left * scale_x);
    dst->top = int32_t(r.top * scale_y);
    dst->right = int32_t(r.right * scale_x);
    dst->bottom = int32_t(r.bottom * scale_y);
}

void scale_rects(const Rect *src, Rect *dst, int32_t n) {
    for (int32_t i = 0; i < n; i++) scale_rect(&src[i], &dst[i]);
}

void scale_layout() {
    if (!geometry_changed) return;
    for (Slot &slot : slots) {
        scale_points(slot.triangle, slot.triangle_dev, 3);
        scale_rect(&slot.rect, &slot.rect_dev);
        slot.rect_dev.bottom += 1;
    }
    middle_left = Rect{slots[13].rect_dev.left, slots[13].rect_dev.bottom - 4, slots[19].rect_dev.right,
                       slots[19].rect_dev.top + 4};
    middle_right = Rect{slots[6].rect_dev.left, slots[6].rect_dev.bottom - 4, slots[26].rect_dev.right,
                        slots[26].rect_dev.top + 4};
    scale_points(bar_frame, bar_frame_dev, 4);
    scale_points(bar_panel, bar_panel_dev, 4);
    scale_points(tray_frame, tray_frame_dev, 4);
    scale_points(tray_panel, tray_panel_dev, 4);
    scale_point(&step_base, &step_base_dev);
    scale_point(&piece_size, &piece_size_dev);
    scale_point(&piece_cell, &piece_cell_dev);
    scale_point(&ring_seventh, &ring_seventh_dev);
    scale_point(&ring_quarter, &ring_quarter_dev);
    scale_point(&ring_third, &ring_third_dev);
    scale_point(&ring_half, &ring_half_dev);
    scale_point(&travel_point, &travel_point_dev);
    scale_point(&die_size, &die_size_dev);
    scale_point(&die1_pos, &die1_pos_dev);
    scale_point(&die2_pos, &die2_pos_dev);
    scale_point(&die_corner, &die_corner_dev);
    for (int32_t face = 1; face <= 6; face++) scale_rects(pip_rects[face], pip_rects_dev[face], face);
    drag_clip = Rect{client_rect.left, client_rect.top + ring_half_dev.y, client_rect.right,
                     client_rect.bottom - ring_half_dev.y};
}

void slots_from_boards() {
    for (Slot &slot : slots) {
        slot.owner = 0;
        slot.count = 0;
    }
    for (int32_t i = 0; i < SLOT_COUNT; i++) {
        if (slot_to_user[i] >= 0 && user_board[slot_to_user[i]] > 0) {
            slots[i].count = user_board[slot_to_user[i]];
            slots[i].owner = SIDE_USER;
        }
        if (slot_to_computer[i] >= 0 && computer_board[slot_to_computer[i]] > 0) {
            slots[i].count = computer_board[slot_to_computer[i]];
            slots[i].owner = SIDE_COMPUTER;
        }
    }
}

void boards_from_slots() {
    for (int32_t i = 0; i <= OFF; i++) {
        user_board[i] = 0;
        computer_board[i] = 0;
    }
    for (int32_t i = 0; i < SLOT_COUNT; i++) {
        Slot *slot = &slots[i];
        if (slot->count == 0) {
            slot->owner = 0;
        } else if (slot->owner == SIDE_USER && slot_to_user[i] >= 0) {
            user_board[slot_to_user[i]] = slot->count;
        } else if (slot->owner == SIDE_COMPUTER && slot_to_computer[i] >= 0) {
            computer_board[slot_to_computer[i]] = slot->count;
        }
    }
}
