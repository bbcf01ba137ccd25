#include <gtest/gtest.h>

#include <vector>

#include "display/animation.h"
#include "display/layout.h"
#include "display/palette.h"
#include "display/render.h"
#include "display_fixture.h"
#include "platform/system.h"
#include "platform/test/test_backend.h"
#include "rules/board.h"
#include "ui/options.h"

namespace {

struct Frame {
    Point centre;
    uint64_t shown_at, restored_at;
};

// Each frame paints the sprite's box twice: once showing it, once restoring
// the board.
std::vector<Frame> frames() {
    std::vector<PaintRecord> p = sprite_paints();
    std::vector<Frame> out;
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        EXPECT_EQ(p[i].rect.left, p[i + 1].rect.left);
        EXPECT_EQ(p[i].rect.top, p[i + 1].rect.top);
        out.push_back(Frame{{p[i].rect.left + 34, p[i].rect.top + 34}, p[i].at, p[i + 1].at});
    }
    return out;
}

class Animation : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        open_board(1035, 939);
        render_board();
        pump();
        paints.clear();
    }
};

// User's 1 (slot 1, two pieces, next_y 140) to user's 4 (slot 4, empty,
// next_y 68): lift 140 -> 470 in steps of 14 (24 frames), slide 903 -> 693
// in steps of 16 (14 frames), drop 470 -> 68 in steps of 14 (29 frames).
TEST_F(Animation, ThreePhasesOfAKnownMove) {
    uint64_t start = tick_count_ms();
    animate_piece(1, 4, SIDE_USER);
    std::vector<Frame> f = frames();
    ASSERT_EQ(f.size(), 24u + 14u + 29u);
    auto at = [&](size_t i) { return std::make_pair(f[i].centre.x, f[i].centre.y); };
    EXPECT_EQ(at(0), std::make_pair(903, 140));
    EXPECT_EQ(at(23), std::make_pair(903, 140 + 23 * 14));
    EXPECT_EQ(at(24), std::make_pair(903, 470));
    EXPECT_EQ(at(37), std::make_pair(903 - 13 * 16, 470));
    EXPECT_EQ(at(38), std::make_pair(693, 470));
    EXPECT_EQ(at(66), std::make_pair(693, 470 - 28 * 14));
    EXPECT_EQ(tick_count_ms() - start, 67u * 12u);
    EXPECT_EQ(slots[1].count, 1);
    EXPECT_EQ(slots[4].count, 1);
    EXPECT_EQ(slots[4].owner, SIDE_USER);
    EXPECT_EQ(user_board[1], 2);  // the boards are not the animation's business
}

// Step sizes and pauses by anim_speed; damaged values are held to 0..60.
TEST_F(Animation, StepsAndPausesBySpeed) {
    const struct {
        int32_t speed, step_x, step_y, pause;
    } cases[] = {
        {0, 16, 14, 6},  {8, 24, 22, 6},  {9, 25, 23, 6},       {12, 28, 26, 4},
        {60, 76, 74, 4}, {-4, 16, 14, 6}, {32767, 76, 74, 4}, {-32768, 16, 14, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        layout_board();
        render_board();
        pump();
        paints.clear();
        anim_speed = c.speed;
        animate_piece(1, 4, SIDE_USER);
        anim_speed = 0;
        std::vector<Frame> f = frames();
        ASSERT_GE(f.size(), 4u);
        EXPECT_EQ(f[1].centre.y - f[0].centre.y, c.step_y);
        EXPECT_EQ(f[0].restored_at - f[0].shown_at, uint64_t(c.pause));
        EXPECT_EQ(f[1].shown_at - f[0].shown_at, uint64_t(2 * c.pause));
        for (size_t i = 1; i < f.size(); i++) {
            if (f[i].centre.y == 470 && f[i - 1].centre.y == 470 && f[i].centre.x != 693) {
                EXPECT_EQ(f[i - 1].centre.x - f[i].centre.x, c.step_x);
            }
        }
    }
}

// A hit piece going to the bar takes five times the base step.
TEST_F(Animation, HitPieceTakesLongSteps) {
    computer_board[19] = 4;
    computer_board[21] = 1;  // on slot 4
    slots_from_boards();
    render_board();
    pump();
    paints.clear();
    animate_piece(21, BAR, SIDE_COMPUTER);
    std::vector<Frame> f = frames();
    // Lift 72 -> 470 by 66 (7), slide 693 -> 471 by 76 (3), drop 470 -> 872 by 66 (7).
    ASSERT_EQ(f.size(), 17u);
    EXPECT_EQ(f[1].centre.y - f[0].centre.y, 66);
    EXPECT_EQ(f[7].centre.x, 693);
    EXPECT_EQ(f[8].centre.x - f[7].centre.x, -76);
    EXPECT_EQ(f[10].centre.x, 471);
    EXPECT_EQ(f[16].centre.y, 470 + 6 * 66);
    EXPECT_EQ(slots[SLOT_COMPUTER_BAR].count, 1);
    EXPECT_EQ(slots[4].count, 0);
    EXPECT_EQ(slots[4].owner, 0);
}

// Landing tones: by side, and none for a piece sent to the bar or with the sound off.
TEST_F(Animation, LandingTone) {
    const struct {
        int32_t sound, from, to, side;
        uint32_t frequency;  // 0: no tone
    } cases[] = {
        {1, 1, 4, SIDE_USER, 1100},     {1, 1, 4, SIDE_COMPUTER, 2100}, {0, 1, 4, SIDE_COMPUTER, 0},
        {1, 12, BAR, SIDE_COMPUTER, 0},
    };
    for (const auto &c : cases) {
        layout_board();
        render_board();
        sound_on = c.sound;
        size_t before = test_tones().size();
        animate_piece(c.from, c.to, c.side);
        sound_on = 0;
        if (c.frequency == 0) {
            EXPECT_EQ(test_tones().size(), before) << c.from << " " << c.side;
        } else {
            ASSERT_EQ(test_tones().size(), before + 1);
            EXPECT_EQ(test_tones().back().frequency, c.frequency);
            EXPECT_EQ(test_tones().back().ms, 10u);
        }
    }
}

// An empty source only loses its owner; a destination the other side holds
// stops the animation with nothing changed.
TEST_F(Animation, MovesThatDoNothing) {
    slots[2].owner = SIDE_USER;  // stale owner on an empty slot
    animate_piece(2, 5, SIDE_USER);
    EXPECT_EQ(slots[2].owner, 0);
    EXPECT_EQ(slots[5].count, 0);
    EXPECT_TRUE(frames().empty());

    // User's 1 to user's 24 is slot 26, where the computer has two pieces.
    animate_piece(1, 24, SIDE_USER);
    EXPECT_EQ(slots[1].count, 2);
    EXPECT_EQ(slots[26].count, 2);
    EXPECT_EQ(slots[26].owner, SIDE_COMPUTER);
    EXPECT_TRUE(frames().empty());
}

// A piece landing on an empty bottom slot drops to one piece above the bottom.
TEST_F(Animation, EmptyBottomSlotTarget) {
    animate_piece(12, 14, SIDE_USER);  // slot 13 to slot 15
    std::vector<Frame> f = frames();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back().centre.x, 109);
    EXPECT_LT(f.back().centre.y, 940 - 68);
    EXPECT_GE(f.back().centre.y, 940 - 68 - 14);
}

// Without a display the slots still follow the move; nothing is drawn and
// no time passes.
TEST_F(Animation, WithoutADisplay) {
    free_gdi_objects();
    uint64_t start = tick_count_ms();
    animate_piece(1, 4, SIDE_USER);
    EXPECT_EQ(slots[1].count, 1);
    EXPECT_EQ(slots[4].count, 1);
    EXPECT_EQ(tick_count_ms(), start);
    EXPECT_TRUE(paints.empty());
}

}  // namespace
