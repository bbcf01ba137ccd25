// Play by hand in the running program on the test back end: scripted right
// clicks and drags, rolls that end on chosen dice, positions put on the board
// mid-game, and readers for what the user saw (titles, notices, dice).
#pragma once
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "control/game_commands.h"
#include "display/dice_view.h"
#include "display/drag.h"
#include "display/layout.h"
#include "display/render.h"
#include "platform/messages.h"
#include "rules/dice.h"
#include "rules/random.h"
#include "tests/unit/menu_play_fixture.h"

class TurnTest : public MenuPlayTest {
  public:
    // What the game looked like at one moment of a run.
    struct Seen {
        int32_t state = -1, side = -1, undo = -1, play_hand = -1, rolling = -1, replay = -1;
        int32_t die1 = -1, die2 = -1, pips_left = -1;
        Board user = {}, computer = {};
        std::string title;
        int32_t held = 0;
        int32_t cursor = 0;
        int32_t dialog_open = 0;
    };

    static void reset_turn_state() {
        reset_menu_play_state();
        undo_replay = 0;
        undo_snapshot = {};
        held_slot = -1;
        held_owner = -1;
        dragging = 0;
        sprite_visible = 0;
        drag_x = drag_y = 0;
        rolled_die1 = rolled_die2 = 0;
        current_dice = {};
    }
    void SetUp() override {
        reset_turn_state();
        test_record_messages(1);
        test_answer_dialogs(DIALOG_QUIT, ANSWER_BUTTON, BUTTON_OK, 10);
        test_answer_dialogs(DIALOG_NOTICE, ANSWER_BUTTON, BUTTON_OK, 500);
    }
    void TearDown() override { reset_turn_state(); }

    // A generator state from which the game's next draws give what a test
    // wants: when side is a side, first the draw of the first right click
    // (odd: the user begins), then ten rolls of which the last is a, b.
    static uint32_t state_for(int32_t side, int32_t a, int32_t b) {
        int32_t keep1 = rolled_die1, keep2 = rolled_die2;
        DiceState keep = current_dice;
        uint32_t found = 0;
        for (uint32_t s = 1; found == 0; s++) {
            random_seed(s);
            if (side != SIDE_NONE && ((random_next() & 1) ? SIDE_USER : SIDE_COMPUTER) != side) continue;
            for (int32_t k = 0; k < ROLL_FRAMES; k++) roll_dice();
            if (rolled_die1 == a && rolled_die2 == b) found = s;
        }
        rolled_die1 = keep1;
        rolled_die2 = keep2;
        current_dice = keep;
        return found;
    }

    static void right_click(uint64_t at) {
        test_mouse(at, MSG_RBUTTON_DOWN, 40, 40);
        test_mouse(at + 5, MSG_RBUTTON_UP, 40, 40);
    }
    // A right click at at + 1 whose roll (or choice of side and roll) ends on
    // a, b; the roll's last tick comes 350 ms after the release, at at + 356.
    static void roll_at(uint64_t at, int32_t side, int32_t a, int32_t b) {
        test_call_at(at, [=] { random_seed(state_for(side, a, b)); });
        right_click(at + 1);
    }
    enum { ROLL_DONE = 356 };

    // The centre of the slot that shows the user's board index.
    static Point centre(int32_t index) {
        const Rect &r = slots[user_to_slot[index]].rect_dev;
        return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Press on the user's point `from`, move and release over `to` (both in
    // the user's frame), starting at at + 1.
    static void drag_at(uint64_t at, int32_t from, int32_t to) {
        test_call_at(at, [=] {
            Point a = centre(from), b = centre(to);
            test_mouse(at + 1, MSG_LBUTTON_DOWN, a.x, a.y);
            test_mouse(at + 2, MSG_MOUSE_MOVE, (a.x + b.x) / 2, (a.y + b.y) / 2);
            test_mouse(at + 3, MSG_LBUTTON_UP, b.x, b.y);
        });
    }
    // A menu command straight to the window procedure, as the menu bar sends it.
    static void command_at(uint64_t at, int32_t command) {
        test_call_at(at, [=] { main_window_proc(test_main_window(), MSG_COMMAND, uintptr_t(command), 0); });
    }
    // Puts a position on the boards and the screen and makes it the given
    // state's, with that side owning the dice.
    static void position_at(uint64_t at, const Board user, const Board computer, int32_t state, int32_t side) {
        Board u, c;
        std::memcpy(u, user, sizeof u);
        std::memcpy(c, computer, sizeof c);
        test_call_at(at, [=] {
            std::memcpy(user_board, u, sizeof(Board));
            std::memcpy(computer_board, c, sizeof(Board));
            slots_from_boards();
            refresh_board();
            game_state = state;
            turn_side = side;
        });
    }
    static void start_board(Board b) {
        std::memset(b, 0, sizeof(Board));
        b[1] = 2;
        b[12] = 5;
        b[17] = 3;
        b[19] = 5;
    }

    // A lone user piece on 12 with the other 14 borne off, and a computer
    // holding the user's 18 and 19: of a 6 and a 1 only the 1 plays.
    static void stuck_position(Board lone, Board blocking) {
        std::memset(lone, 0, sizeof(Board));
        std::memset(blocking, 0, sizeof(Board));
        lone[12] = 1;
        lone[OFF] = 14;
        blocking[7] = 2;  // the user's 18
        blocking[6] = 2;  // the user's 19
        blocking[1] = 11;
    }

    // Records the game at that moment; the record fills in during the run.
    const Seen *look_at(uint64_t at) {
        seen.emplace_back();
        Seen *s = &seen.back();
        test_call_at(at, [s] { *s = now(); });
        return s;
    }
    static Seen now() {
        Seen s;
        s.state = game_state;
        s.side = turn_side;
        s.undo = undo_available;
        s.play_hand = play_hand_available;
        s.rolling = dice_rolling;
        s.replay = undo_replay;
        s.die1 = rolled_die1;
        s.die2 = rolled_die2;
        s.pips_left = current_dice.pips_left;
        std::memcpy(s.user, user_board, sizeof(Board));
        std::memcpy(s.computer, computer_board, sizeof(Board));
        s.title = test_current_title();
        s.held = held_slot;
        s.cursor = test_cursor_count();
        s.dialog_open = test_open_dialog() != nullptr;
        return s;
    }

    static int32_t pieces(const int32_t *board) {
        int32_t n = 0;
        for (int32_t i = BAR; i <= OFF; i++) n += board[i];
        return n;
    }
    // Pips travelled so far by a side, counting a borne-off piece as at 25.
    static int32_t pips_travelled(const int32_t *board) {
        int32_t n = 0;
        for (int32_t i = BAR; i <= OFF; i++) n += board[i] * i;
        return n;
    }
    static bool same_board(const int32_t *a, const int32_t *b) { return std::memcmp(a, b, sizeof(Board)) == 0; }
    // True when the slots on the screen hold what the two boards hold.
    static bool slots_match_boards() {
        Board u, c;
        std::memcpy(u, user_board, sizeof u);
        std::memcpy(c, computer_board, sizeof c);
        boards_from_slots();
        bool same = std::memcmp(u, user_board, 26 * sizeof(int32_t)) == 0 &&
                    std::memcmp(c, computer_board, 26 * sizeof(int32_t)) == 0;
        std::memcpy(user_board, u, sizeof u);
        std::memcpy(computer_board, c, sizeof c);
        return same;
    }

    // Titles set at or after a time, in order.
    static std::vector<std::string> titles_from(uint64_t at) {
        std::vector<std::string> out;
        for (const TitleRecord &t : test_titles())
            if (t.at >= at) out.push_back(t.text);
        return out;
    }
    static uint64_t title_time(const std::string &text, uint64_t from = 0) {
        for (const TitleRecord &t : test_titles())
            if (t.at >= from && t.text == text) return t.at;
        return 0;
    }
    // The texts of the notices and questions, in the order they opened.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const DialogRecord &d : test_dialogs()) {
            if (d.template_id == DIALOG_NOTICE) out.push_back(test_dialog_text(d, TEXT_NOTICE));
            if (d.template_id == DIALOG_QUESTION) out.push_back(test_dialog_text(d, TEXT_QUESTION));
        }
        return out;
    }
    // When the first notice with that text closed (0: none did).
    static uint64_t notice_closed_at(const std::string &text) {
        for (const DialogRecord &d : test_dialogs())
            if (d.template_id == DIALOG_NOTICE && test_dialog_text(d, TEXT_NOTICE) == text) return d.closed_at;
        return 0;
    }
    static std::vector<uint64_t> roll_ticks() {
        std::vector<uint64_t> out;
        for (const MessageRecord &m : test_messages())
            if (m.message == MSG_TIMER && m.wparam == TIMER_ROLL) out.push_back(m.at);
        return out;
    }
    // Which row of die faces the first die on the board shows: 0 the
    // computer's, 1 the user's, -1 neither (no die shown).
    static int32_t shown_dice_row(int32_t face) {
        if (face < 1 || face > 6) return -1;
        for (int32_t row = 0; row < 2; row++) {
            bool same = true;
            for (int32_t y = 0; y < die_size_dev.y && same; y++)
                for (int32_t x = 0; x < die_size_dev.x && same; x++)
                    same = test_bitmap_pixel(back_buffer, die1_pos_dev.x + x, die1_pos_dev.y + y) ==
                           test_bitmap_pixel(back_buffer, dice_rows[row].x + (face - 1) * die_size_dev.x + x,
                                             dice_rows[row].y + y);
            if (same) return row;
        }
        return -1;
    }

    std::deque<Seen> seen;
};
