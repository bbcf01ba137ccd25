#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "control/autoplay.h"
#include "control/shell.h"
#include "control/turn_flow.h"
#include "display/dice_view.h"
#include "display/drag.h"
#include "display/layout.h"
#include "display/palette.h"
#include "display/render.h"
#include "display_fixture.h"
#include "platform/backend.h"
#include "platform/test/test_backend.h"
#include "platform/window.h"
#include "rules/board.h"
#include "rules/dice.h"
#include "rules/moves.h"
#include "ui/dialogs.h"
#include "ui/options.h"

namespace {

Point centre_of(int32_t slot) {
    const Rect &r = slots[slot].rect_dev;
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct Snapshot {
    int32_t count[SLOT_COUNT], owner[SLOT_COUNT];
    Board user, computer;
};
Snapshot take_snapshot() {
    Snapshot s;
    for (int32_t i = 0; i < SLOT_COUNT; i++) {
        s.count[i] = slots[i].count;
        s.owner[i] = slots[i].owner;
    }
    std::memcpy(s.user, user_board, sizeof s.user);
    std::memcpy(s.computer, computer_board, sizeof s.computer);
    return s;
}
bool operator==(const Snapshot &a, const Snapshot &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The user to move with a 3 and a 1 on the start position, full size.
class Drag : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        open_board(1035, 939);
        turn_side = SIDE_USER;
        game_state = GS_USER_MOVE;
        rolled_die1 = 3;
        rolled_die2 = 1;
        load_dice();
        render_board();
        pump();
        message_text[0] = 0;
    }
    void expect_pointer_back_to_normal() {
        EXPECT_EQ(test_cursor_count(), 0);
        EXPECT_EQ(get_capture(), nullptr);
        EXPECT_EQ(dragging, 0);
        EXPECT_EQ(sprite_visible, 0);
        EXPECT_EQ(held_slot, -1);
        EXPECT_EQ(held_owner, -1);
    }
};

TEST_F(Drag, PressTakesAPieceAndHidesTheCursor) {
    Point p = centre_of(13);  // user's 12, five pieces
    drag_press(p.x, p.y);
    EXPECT_EQ(held_slot, 13);
    EXPECT_EQ(held_owner, SIDE_USER);
    EXPECT_EQ(slots[13].count, 4);
    EXPECT_EQ(dragging, 1);
    EXPECT_EQ(sprite_visible, 1);
    EXPECT_EQ(get_capture(), main_window);
    EXPECT_EQ(test_cursor_count(), -1);
    drag_release(p.x, p.y);
    expect_pointer_back_to_normal();
    EXPECT_EQ(slots[13].count, 5);
}

// Pressing on an empty slot, on a computer's piece, or while the user has
// no legal move takes nothing and leaves the cursor and capture alone.
TEST_F(Drag, PressThatTakesNothing) {
    const int32_t targets[] = {2, 26, 20};
    for (int32_t slot : targets) {
        Point p = centre_of(slot);
        drag_press(p.x, p.y);
        EXPECT_EQ(held_slot, -1) << slot;
        EXPECT_EQ(test_cursor_count(), 0);
        drag_release(p.x, p.y);
        expect_pointer_back_to_normal();
    }
    clear_dice();
    Point p = centre_of(13);
    drag_press(p.x, p.y);
    EXPECT_EQ(held_slot, -1);
    EXPECT_EQ(test_cursor_count(), 0);
}

// Drops the rules never see or refuse: the piece goes back, no message.
TEST_F(Drag, ForbiddenDropsReturnThePiece) {
    const struct {
        const char *what;
        Point at;
    } cases[] = {
        {"own slot", centre_of(13)},
        {"no slot (middle strip)", {600, 470}},
        {"no slot (outer margin)", {1, 1}},
        {"two computer pieces", centre_of(14)},  // computer's 12: five pieces
        {"user's bar", centre_of(SLOT_USER_BAR)},
        {"computer's bar", centre_of(SLOT_COMPUTER_BAR)},
        {"computer's tray", centre_of(SLOT_COMPUTER_TRAY)},
        {"an open point the dice do not reach", centre_of(22)},
    };
    Snapshot before = take_snapshot();
    DiceState dice_before = current_dice;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Point from = centre_of(13);
        drag_press(from.x, from.y);
        ASSERT_EQ(held_slot, 13);
        drag_move(c.at.x, c.at.y);
        drag_release(c.at.x, c.at.y);
        expect_pointer_back_to_normal();
        EXPECT_TRUE(take_snapshot() == before);
        EXPECT_EQ(current_dice.pips_left, dice_before.pips_left);
        EXPECT_STREQ(message_text, "");
    }
    // The drop itself answers 0 for a refused move.
    Point from = centre_of(13);
    ASSERT_EQ(pick_up_piece(from.x, from.y), 1);
    EXPECT_EQ(drop_piece(600, 470), 0);
    EXPECT_TRUE(take_snapshot() == before);
}

TEST_F(Drag, LegalDropMovesThePiece) {
    Point from = centre_of(1), to = centre_of(4);  // user's 1 to 4 with the 3
    drag_press(from.x, from.y);
    drag_move(to.x, to.y);
    drag_release(to.x, to.y);
    expect_pointer_back_to_normal();
    EXPECT_EQ(slots[1].count, 1);
    EXPECT_EQ(slots[4].count, 1);
    EXPECT_EQ(slots[4].owner, SIDE_USER);
    EXPECT_EQ(user_board[1], 1);
    EXPECT_EQ(user_board[4], 1);
    EXPECT_EQ(current_dice.pips_left, 1);
}

// A lone computer piece on user's 4: it flies to the computer's bar with
// the long steps and the hit tone, then the user's piece shows on the point.
TEST_F(Drag, DropOnALonePieceHitsIt) {
    computer_board[19] = 4;
    computer_board[21] = 1;  // computer's 21 is user's 4
    slots_from_boards();
    render_board();
    pump();
    sound_on = 1;
    Point from = centre_of(1), to = centre_of(4);
    drag_press(from.x, from.y);
    drag_move(to.x, to.y);
    paints.clear();
    size_t tones_before = test_tones().size();
    drag_release(to.x, to.y);
    sound_on = 0;
    expect_pointer_back_to_normal();

    EXPECT_EQ(slots[SLOT_COMPUTER_BAR].count, 1);
    EXPECT_EQ(slots[SLOT_COMPUTER_BAR].owner, SIDE_COMPUTER);
    EXPECT_EQ(computer_board[BAR], 1);
    EXPECT_EQ(slots[4].owner, SIDE_USER);
    EXPECT_EQ(slots[4].count, 1);
    // The user's piece is drawn on the point: cyan centre dot.
    EXPECT_EQ(pixel(slots[4].rect_dev.left + 1 + 34, 4 + 34), make_colour(0, 255, 255));

    // Long steps: 15 + 1 + 4 x 15 across, 13 + 1 + 4 x 13 down. Each frame
    // paints the sprite's box twice. Lift 72 -> 470 (7 frames), slide
    // 693 -> 471 (3), drop 470 -> 872 (7).
    std::vector<PaintRecord> frames = sprite_paints();
    ASSERT_EQ(frames.size(), 2u * 17u);
    EXPECT_EQ(frames[2].rect.top - frames[0].rect.top, 66);
    EXPECT_EQ(frames[16].rect.left - frames[14].rect.left, -76);
    EXPECT_EQ(frames[20].rect.left + 34, 471);
    // Only the hit tone: the user's dropped piece and a piece sent to the bar make no landing tone.
    ASSERT_EQ(test_tones().size(), tones_before + 1);
    EXPECT_EQ(test_tones().back().frequency, 210u);
    EXPECT_EQ(test_tones().back().ms, 160u);
}

// The sprite's centre stays half a piece inside the top and bottom and
// inside the sides; a move that clamps to the point shown changes nothing.
TEST_F(Drag, MovesAreClamped) {
    Point from = centre_of(13);
    drag_press(from.x, from.y);
    const struct {
        Point to, shown;
    } cases[] = {
        {{-50, -50}, {0, 34}},
        {{5000, 5000}, {1034, 938 - 34}},
        {{500, 20}, {500, 34}},
        {{500, 470}, {500, 470}},
    };
    for (const auto &c : cases) {
        drag_move(c.to.x, c.to.y);
        EXPECT_EQ(drag_x, c.shown.x);
        EXPECT_EQ(drag_y, c.shown.y);
    }
    drag_move(500, 2000);
    EXPECT_EQ(drag_y, 904);
    pump();
    paints.clear();
    drag_move(500, 3000);  // clamps to the point already shown
    pump();
    EXPECT_EQ(drag_y, 904);
    EXPECT_TRUE(paints.empty());
    // While auto-play runs the sprite stays where it is.
    autoplay_on = 1;
    drag_move(300, 300);
    autoplay_on = 0;
    EXPECT_EQ(drag_x, 500);
    drag_release(from.x, from.y);
    expect_pointer_back_to_normal();
}

// Capture lost during a drag: the drag goes on until the release.
TEST_F(Drag, CaptureLossKeepsTheDrag) {
    Point from = centre_of(13);
    drag_press(from.x, from.y);
    release_capture();
    drag_move(300, 300);
    EXPECT_EQ(drag_x, 300);
    EXPECT_EQ(held_slot, 13);
    drag_release(from.x, from.y);
    expect_pointer_back_to_normal();
    EXPECT_EQ(slots[13].count, 5);
}

// A release lost with the capture, then a second press elsewhere: the drag
// goes on, and when it ends the board is exactly as it was.
TEST_F(Drag, SecondPressDuringADragLeavesNoGhost) {
    std::vector<uint32_t> before = bitmap_pixels(back_buffer);
    Point from = centre_of(13);
    drag_press(from.x, from.y);
    drag_move(250, 250);
    release_capture();
    drag_press(300, 300);
    EXPECT_EQ(held_slot, 13);
    drag_move(350, 350);
    drag_release(from.x, from.y);
    expect_pointer_back_to_normal();
    EXPECT_TRUE(bitmap_pixels(back_buffer) == before);
}

// With the capture lost the menus and the frame work again, so the board can
// be rendered afresh (a colour command, a resize) while the piece is held:
// the sprite must still be there for the next move to erase, or a copy of it
// stays on the board.
TEST_F(Drag, RenderDuringADragLeavesNoGhost) {
    std::vector<uint32_t> before = bitmap_pixels(back_buffer);
    Point from = centre_of(13);
    drag_press(from.x, from.y);
    drag_move(250, 250);
    release_capture();
    render_board();
    drag_move(350, 350);
    drag_release(from.x, from.y);
    expect_pointer_back_to_normal();
    EXPECT_TRUE(bitmap_pixels(back_buffer) == before);
}

// A resize during such a drag shows the dice again after the render; the
// sprite may stand over them, and must still come off cleanly.
TEST_F(Drag, DiceShownUnderTheSpriteLeaveNoGhost) {
    show_dice(rolled_die1, rolled_die2, 1);
    std::vector<uint32_t> before = bitmap_pixels(back_buffer);
    Point from = centre_of(13);
    drag_press(from.x, from.y);
    drag_move(die1_pos_dev.x + 20, die1_pos_dev.y + 20);
    release_capture();
    show_dice(rolled_die1, rolled_die2, 1);
    drag_move(350, 150);
    drag_release(from.x, from.y);
    expect_pointer_back_to_normal();
    EXPECT_TRUE(bitmap_pixels(back_buffer) == before);
}

// The user may pick up from the user's tray, but no move leaves it.
TEST_F(Drag, PieceFromTheTrayAlwaysReturns) {
    user_board[19] = 4;
    user_board[OFF] = 1;
    slots_from_boards();
    render_board();
    Point from = centre_of(SLOT_USER_TRAY), to = centre_of(21);
    drag_press(from.x, from.y);
    EXPECT_EQ(held_slot, SLOT_USER_TRAY);
    drag_release(to.x, to.y);
    EXPECT_EQ(slots[SLOT_USER_TRAY].count, 1);
    EXPECT_EQ(user_board[OFF], 1);
    expect_pointer_back_to_normal();
}

}  // namespace
