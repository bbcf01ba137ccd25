// Modal dialogs: how they end (buttons, Escape, Return, close, their own
// timers), what the owner still receives while one is open, nesting, the
// colour messages, the records the test back end keeps, and the guard.
#include "tests/unit/platform_fixture.h"

namespace {

const DialogControl test_controls[] = {
    {CONTROL_DEFAULT_BUTTON, 1, "OK", 10, 30, 30, 14},
    {CONTROL_BUTTON, 2, "No", 50, 30, 30, 14},
    {CONTROL_TEXT_CENTRED, 1018, "", 0, 4, 100, 20},
};
const DialogTemplate test_dialog = {500, "Caption", "NoSuchFontAnywhere", 8, 100, 50,
                                    DIALOG_CAPTION | DIALOG_MODAL_FRAME, test_controls, 3};

class DialogTest : public PlatformTest {
  public:
    static inline std::vector<LoggedMessage> dialog_log;
    static inline std::function<intptr_t(Window *, uint32_t, uintptr_t, intptr_t)> dialog_handler;

    // Ends on any button with the button's id, unless a test says otherwise.
    static intptr_t dialog_proc(Window *dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
        dialog_log.push_back(LoggedMessage{message, wparam, lparam, test_now()});
        if (dialog_handler) return dialog_handler(dialog, message, wparam, lparam);
        if (message == MSG_COMMAND) {
            end_dialog(dialog, intptr_t(wparam));
            return 1;
        }
        return 0;
    }

    void SetUp() override {
        PlatformTest::SetUp();
        dialog_log.clear();
        dialog_handler = nullptr;
    }
    void TearDown() override {
        dialog_handler = nullptr;
        PlatformTest::TearDown();
    }
};

}  // namespace

TEST_F(DialogTest, KeysButtonsAndCloseEndTheDialogWithTheirCommand) {
    struct Case {
        int32_t action, button;
        intptr_t result;
    } cases[] = {
        {ANSWER_ESCAPE, 0, CMD_CANCEL},  // Escape is the cancel command
        {ANSWER_RETURN, 0, 1},           // Return presses the default button
        {ANSWER_BUTTON, 2, 2},
        {ANSWER_CLOSE, 0, CMD_CANCEL},   // the close button cancels too
    };
    Window *owner = make_window();
    show_window(owner, SHOW_NORMAL);
    for (const Case &c : cases) {
        test_answer_next_dialog(c.action, c.button, 250);
        uint64_t opened = test_now();
        EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), c.result) << "action " << c.action;
        const DialogRecord &record = test_dialogs().back();
        EXPECT_EQ(record.closed_at, opened + 250);
        EXPECT_EQ(record.end_message, uint32_t(MSG_COMMAND));
        EXPECT_EQ(intptr_t(record.end_wparam), c.result);
        EXPECT_EQ(record.answered, c.action);
        EXPECT_FALSE(record.open);
    }
}

TEST_F(DialogTest, ACommandTheProcedureLeavesAloneKeepsTheDialogOpen) {
    // A procedure that ends only on button 1: Escape is left to the default
    // handling, which does not close the dialog.
    dialog_handler = [](Window *dialog, uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
        if (message == MSG_COMMAND && wparam == 1) {
            end_dialog(dialog, 1);
            return 1;
        }
        return 0;
    };
    Window *owner = make_window();
    test_key(1000, KEY_ESCAPE);
    test_call_at(2000, [] { core_queue_button(test_open_dialog(), 1); });
    EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), 1);
    EXPECT_EQ(test_dialogs().back().closed_at, 2000u);
    std::vector<uintptr_t> commands;
    for (const LoggedMessage &m : dialog_log) {
        if (m.message == MSG_COMMAND) commands.push_back(m.wparam);
    }
    EXPECT_EQ(commands, (std::vector<uintptr_t>{CMD_CANCEL, 1}));
}

TEST_F(DialogTest, ItsOwnTimerEndsItAtExactlyTheRightTime) {
    dialog_handler = [](Window *dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
        if (message == MSG_INIT_DIALOG) set_timer(dialog, 2203, 15000);
        if (message == MSG_TIMER) {
            kill_timer(dialog, 2203);
            end_dialog(dialog, 1);
        }
        return 0;
    };
    Window *owner = make_window();
    sleep_ms(1234);
    EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), 1);
    const DialogRecord &record = test_dialogs().back();
    EXPECT_EQ(record.opened_at, 1234u);
    EXPECT_EQ(record.closed_at, 1234u + 15000u);
    EXPECT_EQ(record.end_message, uint32_t(MSG_TIMER));
    EXPECT_EQ(record.end_wparam, 2203u);
}

TEST_F(DialogTest, TheOwnerGetsTicksAndPaintsButNoInputWhileItIsOpen) {
    Window *owner = make_window(nullptr);
    show_window(owner, SHOW_NORMAL);
    update_window(owner);
    set_timer(owner, 2200, 100);
    test_call_at(250, [owner] { invalidate_rect(owner, nullptr, 0); });
    test_mouse(300, MSG_LBUTTON_DOWN, 20, 20);
    test_mouse(310, MSG_LBUTTON_UP, 20, 20);
    test_close_request(320);
    test_call_at(330, [owner] { core_queue_input(owner, MSG_COMMAND, 103, 0); });
    test_call_at(500, [owner] { EXPECT_FALSE(is_window_enabled(owner)); });
    test_answer_next_dialog(ANSWER_BUTTON, 1, 1050);
    log.clear();
    test_record_messages(1);
    EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), 1);
    test_record_messages(0);
    size_t ticks_under_dialog = 0;
    for (const MessageRecord &m : test_messages()) {
        EXPECT_EQ(m.window, owner);  // the dialog's own messages are not recorded
        if (m.message == MSG_TIMER && m.dialog_open) ticks_under_dialog++;
    }
    EXPECT_EQ(ticks_under_dialog, 10u);

    EXPECT_EQ(logged(MSG_TIMER).size(), 10u);  // 100, 200, ... 1000
    ASSERT_EQ(logged(MSG_PAINT).size(), 1u);
    EXPECT_EQ(logged(MSG_PAINT)[0].at, 250u);
    EXPECT_TRUE(logged(MSG_LBUTTON_DOWN).empty());
    EXPECT_TRUE(logged(MSG_LBUTTON_UP).empty());
    EXPECT_TRUE(logged(MSG_CLOSE).empty());
    EXPECT_TRUE(logged(MSG_COMMAND).empty());
    EXPECT_TRUE(test_dialogs().back().owner_disabled);

    // Afterwards the owner is enabled, active and takes input again.
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_TRUE(core_is_active(owner));
    test_mouse(1100, MSG_LBUTTON_DOWN, 20, 20);
    Message message;
    do {
        ASSERT_TRUE(get_message(&message));
        dispatch_message(&message);
    } while (message.message == MSG_TIMER);
    EXPECT_EQ(message.message, uint32_t(MSG_LBUTTON_DOWN));
}

TEST_F(DialogTest, AnInnerDialogLeavesTheOwnerDisabledUntilTheOuterOneEnds) {
    Window *owner = make_window();
    show_window(owner, SHOW_NORMAL);
    // A tick of the owner opens a second dialog while the first is open.
    handler = [](Window *w, uint32_t message, uintptr_t, intptr_t, intptr_t *) {
        if (message != MSG_TIMER) return false;
        kill_timer(w, 1);
        dialog_box(&test_dialog, w, dialog_proc);
        return true;
    };
    set_timer(owner, 1, 100);
    test_answer_next_dialog(ANSWER_BUTTON, 1, 2000);  // the outer
    test_answer_next_dialog(ANSWER_BUTTON, 2, 50);    // the inner, at 150
    test_call_at(500, [owner] { EXPECT_FALSE(is_window_enabled(owner)); });
    EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), 1);
    ASSERT_EQ(test_dialogs().size(), 2u);
    EXPECT_EQ(test_dialogs()[1].closed_at, 150u);
    EXPECT_EQ(test_dialogs()[1].result, 2);
    EXPECT_EQ(test_dialogs()[0].closed_at, 2000u);
    EXPECT_TRUE(is_window_enabled(owner));
}

TEST_F(DialogTest, ColourAnswersPaintTheBackgroundAndTheIconDrawnOnShowStays) {
    test_set_system_colour(SYSTEM_COLOUR_DIALOG, make_colour(200, 200, 200));
    static Brush *cyan;
    cyan = create_solid_brush(make_colour(0, 255, 255));
    dialog_handler = [](Window *dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
        switch (message) {
        case MSG_INIT_DIALOG: {
            move_window_to(dialog, 40, 50, 1);
            show_window(dialog, SHOW_NORMAL);
            draw_icon(get_window_dc(dialog), 9, 15, load_system_icon(SYSTEM_ICON_INFORMATION));
            set_dialog_item_text(dialog, 1018, "Hello");
            return 0;
        }
        case MSG_COLOUR_DIALOG:
            return intptr_t(cyan);
        case MSG_COLOUR_STATIC:
            return lparam == 1018 ? intptr_t(cyan) : 0;
        case MSG_COMMAND:
            end_dialog(dialog, intptr_t(wparam));
            return 1;
        }
        return 0;
    };
    Window *owner = make_window();
    test_call_at(100, [] {
        Window *dialog = test_open_dialog();
        ASSERT_NE(dialog, nullptr);
        Colour icon_pixel = test_window_pixel(dialog, 9 + 2, 15 + 16);  // inside the icon's disc
        EXPECT_NE(icon_pixel, make_colour(0, 255, 255));
        EXPECT_NE(icon_pixel, 0xFFFFFFFFu);
        EXPECT_EQ(test_window_pixel(dialog, 1, 1), make_colour(0, 255, 255));
    });
    test_answer_next_dialog(ANSWER_BUTTON, 1, 200);
    dialog_box(&test_dialog, owner, dialog_proc);

    const DialogRecord &record = test_dialogs().back();
    EXPECT_EQ(record.template_id, 500);
    EXPECT_EQ(record.caption, "Caption");
    EXPECT_EQ(test_dialog_text(record, 1018), "Hello");
    EXPECT_EQ(test_dialog_text(record, 1), "OK");
    EXPECT_EQ(record.background, make_colour(0, 255, 255));
    EXPECT_TRUE(record.custom_background);
    EXPECT_EQ(record.outer.left, 40);
    EXPECT_EQ(record.outer.top, 50);
    EXPECT_TRUE(record.topmost);
    for (const ControlRecord &control : record.controls) {
        bool coloured = control.id == 1018;
        EXPECT_EQ(control.custom_background, coloured ? 1 : 0) << control.id;
        EXPECT_EQ(control.background, coloured ? make_colour(0, 255, 255) : make_colour(200, 200, 200));
    }
}

TEST_F(DialogTest, WithoutAColourAnswerTheSystemDialogColourShows) {
    test_set_system_colour(SYSTEM_COLOUR_DIALOG, make_colour(10, 20, 30));
    Window *owner = make_window();
    test_call_at(10, [] { EXPECT_EQ(test_window_pixel(test_open_dialog(), 3, 3), make_colour(10, 20, 30)); });
    test_answer_next_dialog(ANSWER_RETURN, 0, 20);
    dialog_box(&test_dialog, owner, dialog_proc);
    EXPECT_FALSE(test_dialogs().back().custom_background);
    EXPECT_EQ(test_dialogs().back().background, make_colour(10, 20, 30));
}

TEST_F(DialogTest, ControlsScaleWithTheDialogUnits) {
    Window *owner = make_window();
    test_answer_next_dialog(ANSWER_RETURN, 0, 1);
    dialog_box(&test_dialog, owner, dialog_proc);
    const DialogRecord &record = test_dialogs().back();
    int32_t width = record.client.right - record.client.left;
    int32_t height = record.client.bottom - record.client.top;
    EXPECT_GT(width, 100);  // 100 units are 25 average characters
    EXPECT_GT(height, 30);
    // The text spans the whole template width; the buttons sit in the
    // bottom half, side by side with the gap the template gives.
    const ControlRecord &text = record.controls[2];
    EXPECT_EQ(text.rect.left, 0);
    EXPECT_EQ(text.rect.right, width);
    const ControlRecord &ok = record.controls[0], &no = record.controls[1];
    EXPECT_GT(ok.rect.top, height / 2);
    EXPECT_LT(ok.rect.bottom, height);
    EXPECT_EQ(ok.rect.right - ok.rect.left, no.rect.right - no.rect.left);
    EXPECT_GT(no.rect.left, ok.rect.right);
}

TEST_F(DialogTest, ADialogNothingClosesTripsTheGuardAndIsCleanedUp) {
    Window *owner = make_window();
    test_set_time_limit(3600 * 1000);
    EXPECT_THROW(dialog_box(&test_dialog, owner, dialog_proc), TestLoopStuck);
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_EQ(test_open_dialog(), nullptr);
    EXPECT_EQ(core_window_count(), 1);
}

TEST_F(DialogTest, AQuitRequestEndsTheDialogAndReachesTheOuterLoop) {
    Window *owner = make_window();
    test_call_at(500, [] { post_quit_message(4); });
    EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), -1);
    EXPECT_TRUE(is_window_enabled(owner));
    Message message;
    EXPECT_EQ(get_message(&message), 0);
    EXPECT_EQ(message.wparam, 4u);
}

TEST_F(DialogTest, ADialogThatCannotBeCreatedReturnsMinusOneWithAnError) {
    Window *owner = make_window();
    test_fail_operation(FAULT_DIALOG, 1, 77);
    EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), -1);
    EXPECT_EQ(get_last_error(), 77u);
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_TRUE(test_dialogs().empty());
}

TEST_F(DialogTest, LeavingByAnExceptionOrADestroyedDialogGivesTheOwnerBack) {
    struct Leave {};
    Window *owner = make_window();
    show_window(owner, SHOW_NORMAL);
    // A tick of the owner leaves by an exception, as a fatal error does.
    handler = [](Window *, uint32_t message, uintptr_t, intptr_t, intptr_t *) {
        if (message == MSG_TIMER) throw Leave{};
        return false;
    };
    set_timer(owner, 1, 100);
    EXPECT_THROW(dialog_box(&test_dialog, owner, dialog_proc), Leave);
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_EQ(test_open_dialog(), nullptr);
    EXPECT_EQ(core_window_count(), 1);
    kill_timer(owner, 1);
    handler = nullptr;

    // A procedure that destroys its own window ends the dialog too.
    dialog_handler = [](Window *dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
        if (message == MSG_COMMAND) destroy_window(dialog);
        return 0;
    };
    test_answer_next_dialog(ANSWER_BUTTON, 1, 10);
    EXPECT_EQ(dialog_box(&test_dialog, owner, dialog_proc), -1);
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_EQ(core_window_count(), 1);
}
