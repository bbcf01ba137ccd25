// The message queue and timers: fetch order, merged ticks, timer reset
// and kill, quit, paint production and validation.
#include "tests/unit/platform_fixture.h"

using QueueTest = PlatformTest;

TEST_F(QueueTest, FetchOrderIsPostedInputPaintTimer) {
    Window *window = make_window();
    show_window(window, SHOW_NORMAL);  // leaves the whole client area invalid
    ASSERT_TRUE(set_timer(window, 7, 10));
    sleep_ms(20);  // the timer is due
    core_queue_input(window, MSG_KEY_DOWN, 'A', 0);
    post_message(window, MSG_USER, 1, 0);

    std::vector<uint32_t> order;
    Message message;
    for (int i = 0; i < 4; i++) {
        ASSERT_TRUE(get_message(&message));
        order.push_back(message.message);
        dispatch_message(&message);
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{MSG_USER, MSG_KEY_DOWN, MSG_PAINT, MSG_TIMER}));
}

TEST_F(QueueTest, TicksThatFallDueDuringAHandlerAreMerged) {
    Window *window = make_window();
    handler = [](Window *w, uint32_t message, uintptr_t, intptr_t, intptr_t *) {
        if (message != MSG_TIMER) return false;
        size_t ticks = logged(MSG_TIMER).size();
        if (ticks == 1) sleep_ms(35);  // three periods pass while this handler runs
        if (ticks == 4) post_quit_message(0);
        (void)w;
        return true;
    };
    ASSERT_TRUE(set_timer(window, 1, 10));
    run_loop();
    std::vector<uint64_t> times;
    for (const LoggedMessage &m : logged(MSG_TIMER)) times.push_back(m.at);
    // One tick at 45 stands for the three missed at 20, 30 and 40.
    EXPECT_EQ(times, (std::vector<uint64_t>{10, 45, 55, 65}));
}

TEST_F(QueueTest, SettingATimerAgainRestartsItsPeriodAndKillStopsIt) {
    Window *window = make_window();
    handler = [](Window *w, uint32_t message, uintptr_t wparam, intptr_t, intptr_t *) {
        if (message != MSG_TIMER) return false;
        if (wparam == 1 && logged(MSG_TIMER).size() == 1) set_timer(w, 1, 100);  // restart, slower
        if (wparam == 2) {
            kill_timer(w, 1);
            kill_timer(w, 2);
            set_timer(w, 3, 1000);
        }
        if (wparam == 3) post_quit_message(0);
        return true;
    };
    set_timer(window, 1, 30);
    set_timer(window, 2, 500);
    run_loop();
    std::vector<std::pair<uintptr_t, uint64_t>> ticks;
    for (const LoggedMessage &m : logged(MSG_TIMER)) ticks.push_back({m.wparam, m.at});
    EXPECT_EQ(ticks, (std::vector<std::pair<uintptr_t, uint64_t>>{
                         {1, 30}, {1, 130}, {1, 230}, {1, 330}, {1, 430}, {2, 500}, {3, 1500}}));
    EXPECT_EQ(kill_timer(window, 1), 0);  // already gone
}

TEST_F(QueueTest, QuitEndsTheLoopWithItsCodeBeforeQueuedInput) {
    Window *window = make_window();
    core_queue_input(window, MSG_KEY_DOWN, 'A', 0);
    post_quit_message(3);
    Message message;
    EXPECT_EQ(get_message(&message), 0);
    EXPECT_EQ(message.message, uint32_t(MSG_QUIT));
    EXPECT_EQ(message.wparam, 3u);
}

TEST_F(QueueTest, PaintComesOnlyWhileSomethingIsInvalidAndUpdatePaintsAtOnce) {
    Window *window = make_window();
    show_window(window, SHOW_NORMAL);
    Message message;
    ASSERT_TRUE(get_message(&message));
    ASSERT_EQ(message.message, uint32_t(MSG_PAINT));
    dispatch_message(&message);  // the default procedure validates
    Rect rect;
    EXPECT_EQ(get_update_rect(window, &rect), 0);

    Rect part{5, 6, 20, 30};
    invalidate_rect(window, &part, 0);
    Rect beyond{330, 270, 400, 400};  // clipped to the client area
    invalidate_rect(window, &beyond, 0);
    ASSERT_EQ(get_update_rect(window, &rect), 1);
    Rect client;
    get_client_rect(window, &client);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 6);
    EXPECT_EQ(rect.right, client.right);
    EXPECT_EQ(rect.bottom, client.bottom);

    log.clear();
    update_window(window);
    ASSERT_EQ(logged(MSG_PAINT).size(), 1u);
    EXPECT_EQ(get_update_rect(window, &rect), 0);
    update_window(window);  // nothing invalid: no second paint
    EXPECT_EQ(logged(MSG_PAINT).size(), 1u);
}

TEST_F(QueueTest, APaintHandlerThatDoesNotPaintIsNotCalledForever) {
    Window *window = make_window();
    handler = [](Window *, uint32_t message, uintptr_t, intptr_t, intptr_t *) { return message == MSG_PAINT; };
    show_window(window, SHOW_NORMAL);
    set_timer(window, 1, 50);
    Message message;
    ASSERT_TRUE(get_message(&message));
    EXPECT_EQ(message.message, uint32_t(MSG_PAINT));
    dispatch_message(&message);
    ASSERT_TRUE(get_message(&message));
    EXPECT_EQ(message.message, uint32_t(MSG_TIMER));
}

TEST_F(QueueTest, PostedMessagesForADestroyedWindowAreDropped) {
    Window *window = make_window();
    Window *other = make_window();
    post_message(window, MSG_USER, 1, 0);
    post_message(other, MSG_USER, 2, 0);
    destroy_window(window);
    EXPECT_FALSE(is_window(window));
    Message message;
    ASSERT_TRUE(get_message(&message));
    EXPECT_EQ(message.window, other);
    EXPECT_EQ(message.wparam, 2u);
}

TEST_F(QueueTest, WaitingWithNothingThatCanHappenTripsTheGuard) {
    make_window();
    Message message;
    EXPECT_THROW(get_message(&message), TestLoopStuck);
    EXPECT_TRUE(test_guard_tripped());
}

TEST_F(QueueTest, ALoopPastTheTimeLimitTripsTheGuard) {
    Window *window = make_window();
    set_timer(window, 1, 1000);
    test_set_time_limit(60000);
    try {
        run_loop();
        FAIL() << "the loop ended";
    } catch (const TestLoopStuck &stuck) {
        EXPECT_GE(stuck.at, 59000u);
        EXPECT_LE(stuck.at, 60000u);
    }
    EXPECT_EQ(logged(MSG_TIMER).size(), 60u);
}
