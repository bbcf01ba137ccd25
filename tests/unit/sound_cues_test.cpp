// The landing and hit cues inside a committed move: their place between the
// animations, and that with the sound off the move runs exactly as long
// minus the tones (every frame at the same place, only earlier).
#include <gtest/gtest.h>

#include <vector>

#include "display/animation.h"
#include "control/shell.h"
#include "display/layout.h"
#include "display/palette.h"
#include "display/render.h"
#include "display_fixture.h"
#include "platform/system.h"
#include "rules_fixture.h"

namespace {

class SoundCues : public BoardTest {
  protected:
    void SetUp() override {
        // Handles another test of this process may have left behind.
        main_window = nullptr;
        memory_dc = nullptr;
        window_dc = nullptr;
        back_buffer = nullptr;
        BoardTest::SetUp();
        open_board(1035, 939);
    }
};

struct MoveRun {
    std::vector<PaintRecord> sprite;  // the frames, two paints each
    std::vector<ToneRecord> tones;
    uint64_t started, ended, last_paint;
};

// The computer's 3 and 5 from its 10 to its 18, hitting the user's blots on
// the computer's 15 and 18 (the user's 10 and 7): both hit pieces fly to the
// user's bar, then the computer's piece lands.
MoveRun computer_hits_two(int32_t sound) {
    clear_dice();
    commit_moves = 1;
    place(computer_board, {{10, 1}, {1, 14}});
    place_opposite(user_board, {{13, 2}, {15, 1}, {18, 1}, {24, 11}});
    slots_from_boards();
    render_board();
    pump();
    paints.clear();
    set_dice(3, 5);
    sound_on = sound;
    MoveRun run;
    size_t tones_before = test_tones().size();
    run.started = tick_count_ms();
    EXPECT_EQ(make_move(computer_board, user_board, 10, 18, 1), 2);
    run.ended = tick_count_ms();
    sound_on = 0;
    run.sprite = sprite_paints();
    run.tones.assign(test_tones().begin() + tones_before, test_tones().end());
    run.last_paint = paints.empty() ? 0 : paints.back().at;
    return run;
}

TEST_F(SoundCues, ComputerHitOnTwoPiecesSoundsBetweenTheAnimations) {
    MoveRun quiet = computer_hits_two(0);
    MoveRun loud = computer_hits_two(1);

    EXPECT_TRUE(quiet.tones.empty());
    ASSERT_EQ(loud.tones.size(), 3u);
    const uint32_t hz[] = {100, 100, 2100}, ms[] = {160, 160, 10};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(loud.tones[i].frequency, hz[i]) << "tone " << i;
        EXPECT_EQ(loud.tones[i].ms, ms[i]) << "tone " << i;
    }

    // The same frames at the same places; each one later by the tones
    // played before it, and the move longer by the tones alone.
    ASSERT_EQ(loud.sprite.size(), quiet.sprite.size());
    ASSERT_FALSE(quiet.sprite.empty());
    EXPECT_EQ(loud.ended - loud.started, quiet.ended - quiet.started + 330);
    std::vector<size_t> frames_before_tone(3, 0);
    for (size_t i = 0; i < loud.sprite.size(); i++) {
        uint64_t delay = 0;
        for (size_t t = 0; t < 3; t++) {
            if (loud.tones[t].at + loud.tones[t].ms <= loud.sprite[i].at) {
                delay += loud.tones[t].ms;
            } else if (loud.tones[t].at < loud.sprite[i].at) {
                ADD_FAILURE() << "paint " << i << " while tone " << t << " sounds";
            } else {
                frames_before_tone[t]++;
            }
        }
        EXPECT_EQ(loud.sprite[i].rect.left, quiet.sprite[i].rect.left) << "paint " << i;
        EXPECT_EQ(loud.sprite[i].rect.top, quiet.sprite[i].rect.top) << "paint " << i;
        EXPECT_EQ(loud.sprite[i].at - loud.started, quiet.sprite[i].at - quiet.started + delay) << "paint " << i;
    }
    // Each hit tone follows an animation to the bar and comes before the
    // next one; the landing tone follows the last frame, and the landing
    // point is redrawn after it.
    EXPECT_GT(frames_before_tone[0], 0u);
    EXPECT_GT(frames_before_tone[1], frames_before_tone[0]);
    EXPECT_GT(frames_before_tone[2], frames_before_tone[1]);
    EXPECT_EQ(frames_before_tone[2], loud.sprite.size());
    EXPECT_EQ(loud.last_paint, loud.tones[2].at + 10);
}

}  // namespace
