// The test back end's own promises: the virtual clock, the order of script
// events against blocking calls, standing dialog answers, and a reset that
// leaves nothing behind.
#include "tests/unit/platform_fixture.h"

using BackendTest = PlatformTest;

namespace {

const DialogControl ok_only[] = {{CONTROL_DEFAULT_BUTTON, 1, "OK", 10, 10, 30, 14}};
const DialogTemplate notice = {127, "Velmora", "System", 8, 60, 30, DIALOG_CAPTION, ok_only, 1};
const DialogTemplate other = {137, "About", "Arial", 8, 60, 30, DIALOG_CAPTION, ok_only, 1};

// Ends the dialog with the command's wparam as its result, so a scripted button answer is enough
// to close it; for any other message it returns 0, meaning not handled.
intptr_t closing_proc(Window *dialog, uint32_t message, uintptr_t wparam, intptr_t) {
    if (message == MSG_COMMAND) end_dialog(dialog, intptr_t(wparam));
    return message == MSG_COMMAND;
}

}  // namespace

TEST_F(BackendTest, TonesAndSleepsAdvanceTheClockByTheirLength) {
    sleep_ms(300);
    beep(2100, 10);
    beep(1100, 10);
    // The sleep and both tones add up: 300 + 10 + 10 = 320. A tone's recorded time is its start,
    // hence 300 and 310 below.
    EXPECT_EQ(tick_count_ms(), 320u);
    ASSERT_EQ(test_tones().size(), 2u);
    EXPECT_EQ(test_tones()[0].frequency, 2100u);
    EXPECT_EQ(test_tones()[0].at, 300u);
    EXPECT_EQ(test_tones()[1].at, 310u);
    SystemTime now;
    get_system_time(&now);
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.second, 0);
    EXPECT_EQ(now.milliseconds, 320);
}

TEST_F(BackendTest, InputThatArrivesDuringABlockingCallIsHandledAfterIt) {
    Window *window = make_window();
    show_window(window, SHOW_NORMAL);
    // Runs inside the dispatch of the press at 100, so its sleep carries the clock to 1100 before
    // the loop can fetch anything else.
    handler = [](Window *, uint32_t message, uintptr_t, intptr_t, intptr_t *) {
        if (message == MSG_RBUTTON_DOWN) sleep_ms(1000);  // a handler that blocks
        return false;
    };
    test_mouse(100, MSG_RBUTTON_DOWN, 10, 10);
    test_mouse(500, MSG_RBUTTON_UP, 10, 10);  // while the handler above blocks
    // Ends run_loop, and has to come later than 1100 so that the delayed release is still
    // delivered.
    test_call_at(2000, [] { post_quit_message(0); });
    log.clear();
    run_loop();
    ASSERT_EQ(logged(MSG_RBUTTON_UP).size(), 1u);
    // The release was due at 500 but is seen at 100 + 1000 = 1100, when the blocking handler has
    // returned.
    EXPECT_EQ(logged(MSG_RBUTTON_UP)[0].at, 1100u);
}

TEST_F(BackendTest, StandingAnswersApplyByTemplateAndQueuedAnswersComeFirst) {
    Window *owner = make_window();
    test_answer_dialogs(127, ANSWER_BUTTON, 1, 5000);
    // Template 0 matches any dialog, yet the rule for 127 still wins for that template, although
    // this one is added later.
    test_answer_dialogs(0, ANSWER_RETURN, 0, 100);
    test_answer_next_dialog(ANSWER_BUTTON, 1, 1);
    dialog_box(&notice, owner, closing_proc);  // the queued answer
    dialog_box(&notice, owner, closing_proc);  // the rule for 127
    dialog_box(&other, owner, closing_proc);   // the rule for any template
    ASSERT_EQ(test_dialogs().size(), 3u);
    // Each answer has its own delay (1, 5000 or 100 ms), so the time a dialog stayed open shows
    // which answer closed it.
    EXPECT_EQ(test_dialogs()[0].closed_at - test_dialogs()[0].opened_at, 1u);
    EXPECT_EQ(test_dialogs()[1].closed_at - test_dialogs()[1].opened_at, 5000u);
    EXPECT_EQ(test_dialogs()[2].closed_at - test_dialogs()[2].opened_at, 100u);
    EXPECT_EQ(test_dialogs()[2].answered, ANSWER_RETURN);
}

TEST_F(BackendTest, ResetLeavesAFreshPlatform) {
    Window *window = make_window();
    set_timer(window, 1, 100);
    post_message(window, MSG_USER, 0, 0);
    set_capture(window);
    show_cursor(0);
    sleep_ms(5000);
    beep(440, 20);
    // Due at 9000 while the clock stands at 5020, so this input is still waiting when the reset
    // comes.
    test_mouse(9000, MSG_LBUTTON_DOWN, 1, 1);
    test_set_screen_size(640, 480);

    test_reset();
    EXPECT_EQ(test_now(), 0u);
    EXPECT_EQ(core_window_count(), 0);
    EXPECT_FALSE(is_window(window));
    EXPECT_EQ(get_capture(), nullptr);
    EXPECT_EQ(test_cursor_count(), 0);
    EXPECT_TRUE(test_tones().empty());
    EXPECT_TRUE(test_titles().empty());
    EXPECT_EQ(get_system_metric(METRIC_SCREEN_WIDTH), 1280);
    EXPECT_FALSE(core_input_pending());
    // The class can be registered again, and nothing old is delivered.
    class_registered = false;
    Window *fresh = make_window();
    set_timer(fresh, 2, 50);
    Message message;
    // A leftover MSG_USER would arrive here ahead of the new timer. The time of 50 also shows that
    // the timer counts from the restarted clock.
    ASSERT_TRUE(get_message(&message));
    EXPECT_EQ(message.message, uint32_t(MSG_TIMER));
    EXPECT_EQ(message.wparam, 2u);
    EXPECT_EQ(message.time, 50u);
}
