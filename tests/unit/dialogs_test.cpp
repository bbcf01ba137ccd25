// The five dialogs on the test back end, called directly with the real main
// window as owner: expiry times, Escape, centring, the message buffer, the
// canned announcements, and the owner's timers while a dialog is open.
#include <string>

#include "display/palette.h"
#include "platform/backend.h"
#include "platform/draw.h"
#include "resources/dialog_templates.h"
#include "rules/game_end.h"
#include "tests/unit/shell_fixture.h"

namespace {

class DialogsTest : public ShellTest {
  public:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(register_main_class(nullptr), 0);
        ASSERT_EQ(create_main_window(nullptr, nullptr, SHOW_NORMAL), 1);
    }

    // Opens one of the five dialogs the way the program does.
    static intptr_t open(int32_t id) {
        switch (id) {
        case DIALOG_NOTICE: show_message("Notice"); return 0;
        case DIALOG_QUESTION: return ask_yes_no("Question ?");
        case DIALOG_QUIT: return confirm_quit();
        case DIALOG_COPYRIGHT: show_copyright(); return 0;
        default: show_about(); return 0;
        }
    }

    static const DialogRecord &last() { return test_dialogs().back(); }
};

// Three dialogs close themselves: the notice after 15 s (5 s when auto-play
// runs as it opens), the question after 15 s answering Yes, the copyright
// dialog after 60 s. The timer path and the button path both give a result.
TEST_F(DialogsTest, SelfClosingDialogsExpireAfterTheirTime) {
    struct Case {
        const char *name;
        int32_t id, autoplay;
        uint64_t expires_after;
        intptr_t result;
    } cases[] = {
        {"notice", DIALOG_NOTICE, 0, 15000, RESULT_YES},
        {"notice during auto-play", DIALOG_NOTICE, 1, 5000, RESULT_YES},
        {"question", DIALOG_QUESTION, 0, 15000, RESULT_YES},
        {"question during auto-play", DIALOG_QUESTION, 1, 15000, RESULT_YES},
        {"copyright", DIALOG_COPYRIGHT, 0, 60000, RESULT_YES},
    };
    for (const Case &c : cases) {
        autoplay_on = c.autoplay;
        uint64_t opened = test_now();
        intptr_t answer = open(c.id);
        ASSERT_FALSE(test_dialogs().empty()) << c.name;
        const DialogRecord &d = last();
        EXPECT_EQ(d.template_id, c.id) << c.name;
        EXPECT_EQ(d.opened_at, opened) << c.name;
        EXPECT_EQ(d.closed_at - d.opened_at, c.expires_after) << c.name;
        EXPECT_EQ(d.end_message, uint32_t(MSG_TIMER)) << c.name;
        EXPECT_EQ(d.end_wparam, uintptr_t(TIMER_EXPIRE)) << c.name;
        EXPECT_EQ(d.result, c.result) << c.name;
        if (c.id == DIALOG_QUESTION) {
            EXPECT_EQ(answer, RESULT_YES) << c.name;
        }
    }
}

// The notice's time is chosen when it opens.
TEST_F(DialogsTest, NoticeKeepsItsFiveSecondsWhenAutoPlayStopsMeanwhile) {
    autoplay_on = 1;
    test_call_at(1000, [] { autoplay_on = 0; });
    show_message("Automatic Play is being Canceled");
    EXPECT_EQ(last().closed_at - last().opened_at, 5000u);
}

// Escape is the cancel command: the notice, the copyright and the About
// dialog ignore it; the question and the quit confirmation take it as No.
TEST_F(DialogsTest, EscapeAnswersNoOnlyInTheQuestionAndTheQuitConfirmation) {
    struct Case {
        const char *name;
        int32_t id;
        uint64_t closed_after;  // Escape comes at 1 s
        uint32_t end_message;
        intptr_t returned;      // what the opening call returns
    } cases[] = {
        {"notice", DIALOG_NOTICE, 15000, MSG_TIMER, 0},
        {"copyright", DIALOG_COPYRIGHT, 60000, MSG_TIMER, 0},
        {"about", DIALOG_ABOUT, 90000, MSG_COMMAND, 0},  // closed by OK at 90 s
        {"question", DIALOG_QUESTION, 1000, MSG_COMMAND, RESULT_NO},
        {"quit", DIALOG_QUIT, 1000, MSG_COMMAND, 0},  // confirm_quit: the window stays
    };
    game_state = GS_USER_MOVE;  // so that the quit confirmation is asked
    for (const Case &c : cases) {
        test_answer_next_dialog(ANSWER_ESCAPE, 0, 1000);
        uint64_t opened = test_now();
        // The About dialog never expires: it is closed with its OK button later.
        if (c.id == DIALOG_ABOUT)
            test_call_at(opened + 90000, [] { core_queue_button(test_open_dialog(), BUTTON_OK); });
        EXPECT_EQ(open(c.id), c.returned) << c.name;
        const DialogRecord &d = last();
        EXPECT_EQ(d.template_id, c.id) << c.name;
        EXPECT_EQ(d.answered, ANSWER_ESCAPE) << c.name;
        EXPECT_EQ(d.closed_at - d.opened_at, c.closed_after) << c.name;
        EXPECT_EQ(d.end_message, c.end_message) << c.name;
    }
}

TEST_F(DialogsTest, ButtonsGiveTheirResults) {
    game_state = GS_USER_MOVE;
    test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 300);
    EXPECT_EQ(ask_yes_no("Do You Want To Cancel Current Game ?"), RESULT_YES);
    test_answer_next_dialog(ANSWER_BUTTON, BUTTON_NO, 300);
    EXPECT_EQ(ask_yes_no("Do You Want To Cancel Current Game ?"), RESULT_NO);
    test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 300);
    EXPECT_EQ(confirm_quit(), 1);
    test_answer_next_dialog(ANSWER_BUTTON, BUTTON_NO, 300);
    EXPECT_EQ(confirm_quit(), 0);
    test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 300);
    show_message("You Cannot Move!");
    EXPECT_EQ(last().result, BUTTON_OK);
    EXPECT_EQ(last().closed_at - last().opened_at, 300u);
    // Neither dialog is still open, and each was centred topmost.
    EXPECT_EQ(test_open_dialog(), nullptr);
    for (const DialogRecord &d : test_dialogs()) EXPECT_EQ(d.topmost, 1) << d.template_id;
}

// No game and no auto-play: the window may close without a question.
TEST_F(DialogsTest, QuitIsNotAskedWithNoGameUnderWay) {
    EXPECT_EQ(confirm_quit(), 1);
    EXPECT_TRUE(test_dialogs().empty());
}

// Dialogs sit centred over the main window's client area, or centred on the
// screen along an axis where the window's client area starts less than 20
// pixels from the screen's left or top edge or reaches more than 20 pixels
// past its right or bottom edge. Screen 1280 x 1024; the client area is
// 342 x 284 and starts 4, 42 inside the outer rectangle.
TEST_F(DialogsTest, DialogIsCentredOnTheScreenAlongAnAxisNearAnEdge) {
    struct Case {
        int32_t x, y;                // outer top-left of the main window
        int32_t screen_x, screen_y;  // 1: that axis uses the screen
    } cases[] = {
        {100, 100, 0, 0},
        {10, 10, 1, 0},     // the default place: client x 14 is within 20 of the edge
        {15, 100, 1, 0},    // client x 19
        {16, 100, 0, 0},    // client x 20: far enough
        {100, -30, 0, 1},   // client y 12
        {954, 100, 0, 0},   // client reaches 1300: exactly 20 past the edge
        {955, 100, 1, 0},   // 1301: more than 20 past
        {100, 718, 0, 0},   // client bottom 1044: exactly 20 past the edge
        {100, 719, 0, 1},   // client bottom 1045
    };
    test_set_screen_size(1280, 1024);
    for (const Case &c : cases) {
        move_window_to(main_window, c.x, c.y, 0);
        test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 10);
        show_message("Centred");
        const DialogRecord &d = last();
        int32_t width = d.client.right - d.client.left;
        int32_t height = d.client.bottom - d.client.top;
        int32_t want_x = c.screen_x ? (1280 - width) / 2 : c.x + 4 + (342 - width) / 2;
        int32_t want_y = c.screen_y ? (1024 - height) / 2 : c.y + 42 + (284 - height) / 2;
        EXPECT_EQ(d.outer.left, want_x) << c.x << ", " << c.y;
        EXPECT_EQ(d.outer.top, want_y) << c.x << ", " << c.y;
    }
}

TEST_F(DialogsTest, LongMessageIsCutTo79Characters) {
    std::string text(120, 'a');
    text[78] = 'b';
    text[79] = 'c';
    show_message(text.c_str());
    EXPECT_EQ(std::string(message_text), text.substr(0, 79));
    EXPECT_EQ(test_dialog_text(last(), TEXT_NOTICE), text.substr(0, 79));
    // The text stays after the dialog closed.
    EXPECT_EQ(std::string(message_text).back(), 'b');
}

TEST_F(DialogsTest, AnnouncementsFormatTheirTexts) {
    user_score = 3;
    computer_score = 12;
    set_title("Backgammon");
    announce_game_over();
    EXPECT_EQ(test_dialog_text(last(), TEXT_NOTICE), "Game Over! Scores: You= 3 Computer= 12");
    EXPECT_EQ(test_current_title(), "Velmora");
    announce_cannot_move();
    EXPECT_EQ(test_dialog_text(last(), TEXT_NOTICE), "You Cannot Move!");
    user_score = 0;
    computer_score = 0;
}

// A minimised main window comes back before a notice, a question or the
// quit check is shown.
TEST_F(DialogsTest, MinimisedWindowIsRestoredFirst) {
    game_state = GS_USER_MOVE;
    for (int32_t id : {DIALOG_NOTICE, DIALOG_QUESTION, DIALOG_QUIT}) {
        show_window(main_window, SHOW_MINIMISED);
        ASSERT_EQ(is_iconic(main_window), 1);
        int32_t iconic = -1;
        test_call_at(test_now() + 100, [&] { iconic = is_iconic(main_window); });
        test_answer_next_dialog(ANSWER_BUTTON, BUTTON_NO, 200);
        open(id);
        EXPECT_EQ(iconic, 0) << id;
        EXPECT_EQ(is_window_enabled(main_window), 1) << id;
    }
}

// While a notice is open the main window's procedure still gets its timer
// ticks, but no mouse input.
TEST_F(DialogsTest, MainWindowGetsTimerTicksWhileADialogIsOpen) {
    test_record_messages(1);
    set_timer(main_window, 2201, 571);
    test_mouse(1000, MSG_LBUTTON_DOWN, 50, 50);
    show_message("Automatic Play is about to Start!");
    kill_timer(main_window, 2201);

    size_t ticks = 0;
    for (const MessageRecord &m : test_messages()) {
        if (m.window != main_window || !m.dialog_open) continue;
        EXPECT_NE(m.message, uint32_t(MSG_LBUTTON_DOWN)) << "mouse input reached the window under the notice";
        if (m.message == MSG_TIMER && m.wparam == 2201) ticks++;
    }
    EXPECT_EQ(ticks, 15000u / 571u);
}

// Backgrounds from the palette: cyan for the notice, light grey for About,
// white for the other three, on the dialog and its static texts alike.
TEST_F(DialogsTest, BackgroundsComeFromThePalette) {
    struct Case {
        int32_t id, index;
    } cases[] = {
        {DIALOG_NOTICE, 14}, {DIALOG_ABOUT, 8}, {DIALOG_QUESTION, 15}, {DIALOG_QUIT, 15}, {DIALOG_COPYRIGHT, 15},
    };
    ASSERT_EQ(white_index, 15);
    game_state = GS_USER_MOVE;
    for (const Case &c : cases) {
        test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 100);
        open(c.id);
        const DialogRecord &d = last();
        EXPECT_EQ(d.custom_background, 1) << c.id;
        EXPECT_EQ(d.background, device_colours[c.index]) << c.id;
        for (const ControlRecord &control : d.controls) {
            if (control.kind != CONTROL_TEXT_LEFT && control.kind != CONTROL_TEXT_CENTRED) continue;
            EXPECT_EQ(control.custom_background, 1) << c.id << " control " << control.id;
            EXPECT_EQ(control.background, device_colours[c.index]) << c.id << " control " << control.id;
        }
    }
}

// When a dialog's background is the system's text colour, the dialog keeps
// the system's own colours so that its text stays readable.
TEST_F(DialogsTest, BackgroundEqualToTheTextColourFallsBackToSystemColours) {
    test_reset();
    create_count = 0;
    test_set_system_colour(SYSTEM_COLOUR_WINDOW_TEXT, make_colour(0, 255, 255));
    ASSERT_NE(register_main_class(nullptr), 0);
    ASSERT_EQ(create_main_window(nullptr, nullptr, SHOW_NORMAL), 1);
    ASSERT_EQ(window_text_index, 14);
    show_message("Cyan on cyan");
    EXPECT_EQ(last().custom_background, 0);
    for (const ControlRecord &control : last().controls) EXPECT_EQ(control.custom_background, 0) << control.id;
    // The About dialog's light grey is still used.
    test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 100);
    show_about();
    EXPECT_EQ(last().custom_background, 1);
}

// The notice shows the information icon at (9, 15), the question the
// question icon at (15, 18), drawn on the dialog itself.
TEST_F(DialogsTest, IconsAreDrawnOnTheDialog) {
    struct Case {
        int32_t id;
        Icon *icon;
        int32_t x, y;
    } cases[] = {{DIALOG_NOTICE, info_icon, 9, 15}, {DIALOG_QUESTION, question_icon, 15, 18}};
    for (const Case &c : cases) {
        ASSERT_NE(c.icon, nullptr);
        int32_t mismatches = -1;
        test_call_at(test_now() + 100, [&] {
            Window *dialog = test_open_dialog();
            // The same icon drawn on a bitmap of the dialog's background.
            Bitmap *bitmap = create_bitmap(32, 32);
            DeviceContext *dc = create_memory_dc(nullptr);
            dc_select_bitmap(dc, bitmap);
            Brush *brush = create_solid_brush(test_window_pixel(dialog, 0, 0));
            Rect all = {0, 0, 32, 32};
            fill_rect(dc, &all, brush);
            draw_icon(dc, 0, 0, c.icon);
            mismatches = 0;
            int32_t drawn = 0;
            for (int32_t y = 0; y < 32; y++)
                for (int32_t x = 0; x < 32; x++) {
                    Colour want = get_pixel(dc, x, y);
                    if (want != test_window_pixel(dialog, 0, 0)) drawn++;
                    if (test_window_pixel(dialog, c.x + x, c.y + y) != want) mismatches++;
                }
            EXPECT_GT(drawn, 0);
            delete_dc(dc);
            delete_bitmap(bitmap);
            delete_brush(brush);
        });
        test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 200);
        open(c.id);
        EXPECT_EQ(mismatches, 0) << c.id;
    }
}

}  // namespace
