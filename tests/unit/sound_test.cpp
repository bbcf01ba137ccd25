#include <gtest/gtest.h>

#include "platform/test/test_backend.h"
#include "ui/options.h"
#include "ui/sound.h"

namespace {

struct SoundOption : ::testing::Test {
    int32_t saved = sound_on;
    void SetUp() override { test_reset(); }
    void TearDown() override { sound_on = saved; }
};

TEST_F(SoundOption, FanfareIsSilentWhileSoundIsOff) {
    sound_on = 0;
    play_fanfare();
    EXPECT_TRUE(test_tones().empty());
}

// Fourteen rising notes, each 1 ms shorter than the one before, played back
// to back: 189 ms in all.
TEST_F(SoundOption, FanfarePlaysFourteenShorteningNotes) {
    sound_on = 1;
    play_fanfare();
    const uint32_t expected_hz[] = {300, 440, 470, 510, 530, 580, 620, 660, 730, 800, 860, 980, 1211, 1310};
    const std::vector<ToneRecord> &tones = test_tones();
    ASSERT_EQ(tones.size(), std::size(expected_hz));
    uint64_t at = tones[0].at;
    for (size_t i = 0; i < tones.size(); i++) {
        EXPECT_EQ(tones[i].frequency, expected_hz[i]) << "note " << i;
        EXPECT_EQ(tones[i].ms, 20 - i) << "note " << i;
        EXPECT_EQ(tones[i].at, at) << "note " << i;
        at += tones[i].ms;
    }
    EXPECT_EQ(at - tones[0].at, 189u);
}

}  // namespace
