/*
 * Pins down the virtual board: where each slot lies, which board index it stands for on each side,
 * and how pieces pass between the slots and the two boards. No window is opened, since
 * layout_board alone fills these tables. The tests use plain TEST without the BoardTest set-up and
 * share the global slots and boards, so each one that depends on the start position calls
 * layout_board first. After that they either compare tables or alter slots or boards and convert
 * one into the other.
 */
#include <gtest/gtest.h>

#include "display/layout.h"
#include "display_fixture.h"
#include "rules/board.h"

namespace {

// One slot as expected. The triangle runs base corner, tip, base corner, so slot 1 goes from (868,
// 4) to its tip at (903, 334) and back to (938, 4). An index of -1 means that side has no board
// entry for the slot: slot 0 is the computer's 25 and nothing to the user. no_pick and no_drop are
// independent; slot 7 lets a piece be taken but not put down.
struct SlotRow {
    int32_t slot;
    Point triangle[3];
    Rect rect;
    int32_t parity, user_index, computer_index, no_pick, no_drop;
};

// The board as it must be laid out, written out slot by slot.
const SlotRow expected_slots[SLOT_COUNT] = {
    {0, {{950, 20}, {985, 350}, {1020, 20}}, {950, 20, 1020, 424}, 0, -1, 25, 1, 1},
    {1, {{868, 4}, {903, 334}, {938, 4}}, {868, 4, 938, 408}, 1, 1, 24, 0, 0},
    {2, {{798, 4}, {833, 334}, {868, 4}}, {798, 4, 868, 408}, 0, 2, 23, 0, 0},
    {3, {{728, 4}, {763, 334}, {798, 4}}, {728, 4, 798, 408}, 1, 3, 22, 0, 0},
    {4, {{658, 4}, {693, 334}, {728, 4}}, {658, 4, 728, 408}, 0, 4, 21, 0, 0},
    {5, {{588, 4}, {623, 334}, {658, 4}}, {588, 4, 658, 408}, 1, 5, 20, 0, 0},
    {6, {{518, 4}, {553, 334}, {588, 4}}, {518, 4, 588, 408}, 0, 6, 19, 0, 0},
    {7, {{436, 20}, {471, 350}, {506, 20}}, {436, 20, 506, 424}, 0, 0, -1, 0, 1},
    {8, {{354, 4}, {389, 334}, {424, 4}}, {354, 4, 424, 408}, 1, 7, 18, 0, 0},
    {9, {{284, 4}, {319, 334}, {354, 4}}, {284, 4, 354, 408}, 0, 8, 17, 0, 0},
    {10, {{214, 4}, {249, 334}, {284, 4}}, {214, 4, 284, 408}, 1, 9, 16, 0, 0},
    {11, {{144, 4}, {179, 334}, {214, 4}}, {144, 4, 214, 408}, 0, 10, 15, 0, 0},
    {12, {{74, 4}, {109, 334}, {144, 4}}, {74, 4, 144, 408}, 1, 11, 14, 0, 0},
    {13, {{4, 4}, {39, 334}, {74, 4}}, {4, 4, 74, 408}, 0, 12, 13, 0, 0},
    {14, {{4, 936}, {39, 606}, {74, 936}}, {4, 532, 74, 936}, 1, 13, 12, 0, 0},
    {15, {{74, 936}, {109, 606}, {144, 936}}, {74, 532, 144, 936}, 0, 14, 11, 0, 0},
    {16, {{144, 936}, {179, 606}, {214, 936}}, {144, 532, 214, 936}, 1, 15, 10, 0, 0},
    {17, {{214, 936}, {249, 606}, {284, 936}}, {214, 532, 284, 936}, 0, 16, 9, 0, 0},
    {18, {{284, 936}, {319, 606}, {354, 936}}, {284, 532, 354, 936}, 1, 17, 8, 0, 0},
    {19, {{354, 936}, {389, 606}, {424, 936}}, {354, 532, 424, 936}, 0, 18, 7, 0, 0},
    {20, {{436, 920}, {471, 590}, {506, 920}}, {436, 516, 506, 920}, 0, -1, 0, 1, 1},
    {21, {{518, 936}, {553, 606}, {588, 936}}, {518, 532, 588, 936}, 1, 19, 6, 0, 0},
    {22, {{588, 936}, {623, 606}, {658, 936}}, {588, 532, 658, 936}, 0, 20, 5, 0, 0},
    {23, {{658, 936}, {693, 606}, {728, 936}}, {658, 532, 728, 936}, 1, 21, 4, 0, 0},
    {24, {{728, 936}, {763, 606}, {798, 936}}, {728, 532, 798, 936}, 0, 22, 3, 0, 0},
    {25, {{798, 936}, {833, 606}, {868, 936}}, {798, 532, 868, 936}, 1, 23, 2, 0, 0},
    {26, {{868, 936}, {903, 606}, {938, 936}}, {868, 532, 938, 936}, 0, 24, 1, 0, 0},
    {27, {{950, 920}, {985, 590}, {1020, 920}}, {950, 516, 1020, 920}, 0, 25, -1, 0, 0},
};

// Exact comparison, field by field. A failing EXPECT_TRUE does not print the coordinates, so the
// callers name the slot, quad or point themselves.
bool same(const Point &a, const Point &b) { return a.x == b.x && a.y == b.y; }
bool same(const Rect &a, const Rect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(BoardLayout, SlotTableMatchesTheBoard) {
    layout_board();
    for (const SlotRow &row : expected_slots) {
        const Slot &s = slots[row.slot];
        SCOPED_TRACE(row.slot);
        for (int i = 0; i < 3; i++) EXPECT_TRUE(same(s.triangle[i], row.triangle[i])) << "point " << i;
        EXPECT_TRUE(same(s.rect, row.rect));
        EXPECT_EQ(slot_parity[row.slot], row.parity);
        EXPECT_EQ(slot_to_user[row.slot], row.user_index);
        EXPECT_EQ(slot_to_computer[row.slot], row.computer_index);
        EXPECT_EQ(s.no_pick, row.no_pick);
        EXPECT_EQ(s.no_drop, row.no_drop);
    }
}

TEST(BoardLayout, FramesAndSizes) {
    layout_board();
    const Point expected[4][4] = {
        {{426, 5}, {515, 5}, {515, 935}, {426, 935}},
        {{434, 13}, {507, 13}, {507, 927}, {434, 927}},
        {{940, 4}, {1032, 4}, {1032, 936}, {940, 936}},
        {{948, 12}, {1024, 12}, {1024, 928}, {948, 928}},
    };
    // Corners run clockwise from the top left. Each panel lies 8 inside its frame on all sides:
    // the bar's 426 to 515 becomes 434 to 507.
    const Point *quads[4] = {bar_frame, bar_panel, tray_frame, tray_panel};
    for (int q = 0; q < 4; q++) {
        for (int i = 0; i < 4; i++) EXPECT_TRUE(same(quads[q][i], expected[q][i])) << "quad " << q << " point " << i;
    }
    EXPECT_TRUE(same(piece_size, Point{68, 68}));
    EXPECT_TRUE(same(piece_cell, Point{70, 70}));
    EXPECT_TRUE(same(ring_half, Point{34, 34}));
    // The rings are fractions of the 68-wide piece, truncated: a third is 22.67 and gives 22, a
    // seventh is 9.71 and gives 9.
    EXPECT_TRUE(same(ring_third, Point{22, 22}));
    EXPECT_TRUE(same(ring_quarter, Point{17, 17}));
    EXPECT_TRUE(same(ring_seventh, Point{9, 9}));
}

// Each map inverts the other over board indices 0..25, and no slot shows
// two different indices of one side.
TEST(BoardLayout, TranslationTablesAreInverses) {
    // Goes from index to slot and back, so the -1 entries of the slot tables are never used as an
    // index. If two indices shared a slot, one of them would read back wrong.
    for (int32_t i = 0; i < SLOT_INDEX_COUNT; i++) {
        EXPECT_EQ(slot_to_user[user_to_slot[i]], i);
        EXPECT_EQ(slot_to_computer[computer_to_slot[i]], i);
    }
    // Point i of one side is point 25 - i of the other.
    for (int32_t p = 1; p <= 24; p++) EXPECT_EQ(user_to_slot[p], computer_to_slot[25 - p]);
}

TEST(BoardLayout, StartPositionClearsCountersAndFillsSlots) {
    // Spoils two counters and a point first, so the test passes only if layout_board really resets
    // them.
    user_board[MOVES_MADE] = 9;
    computer_board[HIT_PRESSURE] = 30;
    user_board[5] = 4;
    layout_board();
    // Each side counts from its own end, so one array describes both boards: 2, 5, 3 and 5 pieces
    // on 1, 12, 17 and 19, fifteen in all. The counters at the end must be 0 too.
    const int32_t start[BOARD_SIZE] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0,
                                       0, 0, 0, 3, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < BOARD_SIZE; i++) {
        EXPECT_EQ(user_board[i], start[i]) << i;
        EXPECT_EQ(computer_board[i], start[i]) << i;
    }
    // The slots show the same position: user's 1 is slot 1, computer's 1 is slot 26.
    EXPECT_EQ(slots[1].count, 2);
    EXPECT_EQ(slots[1].owner, SIDE_USER);
    EXPECT_EQ(slots[26].count, 2);
    EXPECT_EQ(slots[26].owner, SIDE_COMPUTER);
    EXPECT_EQ(slots[13].count, 5);  // user's 12
    EXPECT_EQ(slots[13].owner, SIDE_USER);
    // An empty slot has no owner, which is stored as 0.
    EXPECT_EQ(slots[7].count, 0);
    EXPECT_EQ(slots[7].owner, 0);
}

TEST(BoardLayout, BoardsFromSlotsKeepsCountersAndDropsEmptyOwners) {
    layout_board();
    user_board[MOVES_MADE] = 7;
    user_board[HIT_PRESSURE] = 20;
    computer_board[MOVES_MADE] = 3;
    computer_board[HIT_PRESSURE] = 1;
    // A piece moved on screen from user's 1 to user's 4; slot 20 marked
    // owned but empty; slot 0 (computer tray) claimed by the user, who has
    // no index there.
    slots[1].count = 1;
    slots[4].count = 1;
    slots[4].owner = SIDE_USER;
    slots[20].owner = SIDE_COMPUTER;
    slots[0].owner = SIDE_USER;
    slots[0].count = 1;
    // Rebuilds the piece counts of both boards from slot owners and counts. The counters have no
    // slot to come from, so they must be carried over untouched.
    boards_from_slots();
    EXPECT_EQ(user_board[1], 1);
    EXPECT_EQ(user_board[4], 1);
    EXPECT_EQ(user_board[MOVES_MADE], 7);
    EXPECT_EQ(user_board[HIT_PRESSURE], 20);
    EXPECT_EQ(computer_board[MOVES_MADE], 3);
    EXPECT_EQ(computer_board[HIT_PRESSURE], 1);
    // The piece in slot 0 is marked as the user's, so it must not count as the computer's although
    // the slot is the computer's tray.
    EXPECT_EQ(computer_board[OFF], 0);
    EXPECT_EQ(slots[20].owner, 0);
    int32_t user_total = 0;
    // Stops at OFF to leave out the counters, whose 7 and 20 would swell the sum.
    for (int32_t i = 0; i <= OFF; i++) user_total += user_board[i];
    // 1 + 1 + 5 + 3 + 5 = 15. The piece in slot 0 maps to user index -1 and is left out; counting
    // it would give 16.
    EXPECT_EQ(user_total, 15);
}

TEST(BoardLayout, ComputerWinsASlotBothBoardsClaim) {
    layout_board();
    user_board[12] = 1;  // user's 12 and computer's 13 are both slot 13
    computer_board[13] = 2;
    slots_from_boards();
    EXPECT_EQ(slots[13].owner, SIDE_COMPUTER);
    // The computer's count replaces the user's rather than adding to it, which would give 3.
    EXPECT_EQ(slots[13].count, 2);
}

}  // namespace
