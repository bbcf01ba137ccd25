// Owns the board's geometry: the 28 slots with their virtual and device
// coordinates, the frames, piece and dice sizes, the scale factors and the
// measured client area; offers layout, measuring, scaling and the copies of
// piece counts between the slots and the two boards.
#pragma once
#include <cstdint>

#include "platform/types.h"

enum { VIRTUAL_WIDTH = 1036, VIRTUAL_HEIGHT = 940 };

enum {
    SLOT_COUNT = 28,
    SLOT_COMPUTER_TRAY = 0,
    SLOT_USER_BAR = 7,
    SLOT_COMPUTER_BAR = 20,
    SLOT_USER_TRAY = 27,
    SLOT_FIRST_BOTTOM = 14,  // slots 0..13 are the top row, 14..27 the bottom row
    SLOT_INDEX_COUNT = 26,   // board indices 0..25 have a slot
};

// One place on the screen where pieces stand: a point, a bar or a tray.
struct Slot {
    Point triangle[3];      // base corner, apex, base corner (virtual units)
    Point triangle_dev[3];  // the same in device pixels; apex x is the slot's centre
    Rect rect;              // virtual units
    Rect rect_dev;          // device pixels, bottom one pixel beyond the scaled value
    int32_t owner;          // 0, SIDE_USER or SIDE_COMPUTER
    int32_t count;          // pieces standing here, 0..15
    int32_t next_y;         // device y one piece beyond the last piece painted
    int16_t no_pick;        // the user may not pick a piece up here
    int16_t no_drop;        // the user may not drop a piece here
};

extern Slot slots[SLOT_COUNT];

extern const int32_t slot_parity[SLOT_COUNT];  // 1: odd triangle colour, 0: even
extern const int32_t slot_to_user[SLOT_COUNT];  // board index shown by the slot, -1 none
extern const int32_t slot_to_computer[SLOT_COUNT];
extern const int32_t user_to_slot[SLOT_INDEX_COUNT];
extern const int32_t computer_to_slot[SLOT_INDEX_COUNT];

// Frames around the bar and the trays: top-left, top-right, bottom-right,
// bottom-left; virtual and device.
extern Point bar_frame[4], bar_panel[4], tray_frame[4], tray_panel[4];
extern Point bar_frame_dev[4], bar_panel_dev[4], tray_frame_dev[4], tray_panel_dev[4];

// Sizes and positions (x, y pairs), virtual and device.
extern Point piece_size, piece_cell;
extern Point ring_half, ring_third, ring_quarter, ring_seventh;
extern Point travel_point, step_base;
extern Point die_size, die1_pos, die2_pos, die_corner;
extern Point piece_size_dev, piece_cell_dev;
extern Point ring_half_dev, ring_third_dev, ring_quarter_dev, ring_seventh_dev;
extern Point travel_point_dev, step_base_dev;
extern Point die_size_dev, die1_pos_dev, die2_pos_dev, die_corner_dev;

// Pip rectangles of each face 1..6 (face f uses its first f entries),
// relative to the die's top-left corner.
enum { MAX_PIPS = 6 };
extern const Rect pip_rects[7][MAX_PIPS];
extern Rect pip_rects_dev[7][MAX_PIPS];

// The two middle strips between the rows, device pixels.
extern Rect middle_left, middle_right;

// Measurement state.
extern Rect client_rect;         // client rectangle at the last measure
extern int32_t client_width;     // one pixel more than the client area
extern int32_t client_height;
extern double scale_x, scale_y;
extern int32_t geometry_changed;  // 1: the device geometry must be recomputed
extern Rect drag_clip;            // where the dragged piece's centre may go

void layout_board();
void measure_client();
void scale_layout();
void scale_point(const Point *src, Point *dst);
void scale_points(const Point *src, Point *dst, int32_t n);
void scale_rect(const Rect *src, Rect *dst);
void scale_rects(const Rect *src, Rect *dst, int32_t n);
void slots_from_boards();
void boards_from_slots();
