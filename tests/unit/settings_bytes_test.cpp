// The same velmora.cfg on every system: the checked-in record
// tests/data/velmora-1.cfg (its bytes compiled into this test) holds bytes
// 10, 13 and 26 in its fields and reserved parts, which a file opened as
// text on Windows would turn into 13, 10 or cut short. Loaded on Linux and
// on Windows, every field must come out as written; saved again, every
// field must sit at its offset with the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "control/shell.h"
#include "display/palette.h"
#include "settings/settings.h"
#include "settings_sample.h"
#include "tests/unit/settings_fixture.h"
#include "tests/unit/shell_fixture.h"
#include "ui/options.h"

namespace {

// The stored variables start at their defaults and go back to them, so that
// the record's values reach no other test of the program.
class SettingsBytes : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        reset_stored_variables();
    }
    void TearDown() override {
        reset_stored_variables();
        ShellTest::TearDown();
    }
};

std::vector<unsigned char> file_bytes(const char *path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(SettingsBytes, TheSampleRecordLoadsFieldByFieldAndSavesTheSameFields) {
    ASSERT_EQ(sizeof settings_sample, size_t(SETTINGS_RECORD_SIZE));
    {
        std::ofstream out(SETTINGS_FILE_NAME, std::ios::binary);
        out.write(reinterpret_cast<const char *>(settings_sample), sizeof settings_sample);
    }
    load_settings();
    struct Field {
        const char *name;
        int32_t got, want;
    } fields[] = {
        {"user piece 0", user_piece_colours[0], 10},  {"user piece 1", user_piece_colours[1], 13},
        {"user piece 2", user_piece_colours[2], 12},  {"spare 0", spare_colours[0], 3},
        {"computer piece 0", computer_piece_colours[0], 10}, {"computer piece 1", computer_piece_colours[1], 1},
        {"computer piece 2", computer_piece_colours[2], 2}, {"spare 1", spare_colours[1], 4},
        {"odd triangle", odd_triangle_colour, 5},     {"even triangle", even_triangle_colour, 6},
        {"spare 2", spare_colours[2], 9},             {"background", background_colour, 10},
        {"pen", pen_colour, 0},                       {"level", play_level, 2},
        {"sound", sound_on, 0},                       {"continuous", continuous_autoplay, 1},
        {"speed", anim_speed, 3},                     {"save on exit", save_on_exit, 1},
        {"inset centre", inset_centre_colour, 7},     {"inset border", inset_border_colour, 8},
        {"window left", window_rect.left, 10},        {"window top", window_rect.top, 26},
        {"window right", window_rect.right, 1044},    {"window bottom", window_rect.bottom, 807},
    };
    for (const Field &f : fields) EXPECT_EQ(f.got, f.want) << f.name;

    save_settings();
    std::vector<unsigned char> saved = file_bytes(SETTINGS_FILE_NAME);
    ASSERT_GE(saved.size(), size_t(SETTINGS_RECORD_SIZE));
    // Every field the program keeps (offsets 0..57, 62..91, 94..99) and the
    // bytes after them come back as they were.
    struct Span {
        int from, to;
    } kept[] = {{0, 4}, {36, 58}, {62, 92}, {94, 100}};
    for (const Span &s : kept) {
        for (int i = s.from; i < s.to; i++) EXPECT_EQ(saved[size_t(i)], settings_sample[i]) << "byte " << i;
    }
    EXPECT_EQ(saved.size(), size_t(SETTINGS_RECORD_SIZE)) << "a 160-byte file stays 160 bytes";
}
