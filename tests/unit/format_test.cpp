// The program's text formatter: conversions, widths, complement forms, 7-bit
// format bytes, and the end of the format wherever it falls.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "ui/format.h"

namespace {

// Formats with up to two integer arguments; a conversion that takes none
// leaves them unused.
struct NumberCase {
    const char *format;
    int32_t a, b;
    const char *expected;
};

const NumberCase NUMBER_CASES[] = {
    {"Game Over! Scores: You= %d Computer= %d", 3, 12, "Game Over! Scores: You= 3 Computer= 12"},
    {"%5d", -42, 0, "-00042"},
    {"%3d", 12345, 0, "12345"},
    {"%d", 0, 0, "0"},
    {"%d", INT_MAX, 0, "2147483647"},
    {"%d", INT_MIN, 0, "-2147483648"},
    {"%12d", INT_MIN, 0, "-002147483648"},
    {"%u", -1, 0, "-1"},
    {"%U/%D", 7, -8, "7/-8"},
    {"%08x", 255, 0, "000000ff"},
    {"%X", 255, 0, "ff"},
    {"%x", 0, 0, "0"},
    {"%x", -1, 0, "ffffffff"},
    {"%x", -16, 0, "fffffff0"},
    {"%x", INT_MIN, 0, "80000000"},
    {"%12x", -1, 0, "0000ffffffff"},
    {"%3x", 4096, 0, "1000"},
    {"%o", 8, 0, "10"},
    {"%o", -1, 0, "77777777777"},
    {"%o", -8, 0, "77777777770"},
    {"%o", INT_MIN, 0, "60000000000"},
    {"%c", 65, 0, "A"},
    {"%5c", 0x141, 0, "A"},  // only the low byte, width ignored
    {"100%%", 0, 0, "100"},
    {"%%%d", 4, 0, "4"},
    {"%-5d!", 3, 0, "5d!"},  // the minus ends the conversion; the rest is text
    {"%q%d", 9, 0, "9"},     // an unknown conversion takes no argument
    {"%d%", 7, 0, "7"},      // the format may end right after "%"
    {"ab%12", 7, 0, "ab"},   // or after the width digits
    {"%", 7, 0, ""},
    {"", 7, 0, ""},
    {"\xC1\xA5" "d", 7, 0, "A7"},  // 0xC1 is "A", 0xA5 is "%"
    {"x\x80yz", 0, 0, "x"},        // 0x80 ends the format like 0
};

}  // namespace

TEST(FormatText, Conversions) {
    for (const NumberCase &c : NUMBER_CASES) {
        char out[64];
        std::memset(out, '#', sizeof out);
        char *end = format_text(out, c.format, c.a, c.b);
        EXPECT_STREQ(out, c.expected) << "format \"" << c.format << "\"";
        EXPECT_EQ(end, out + std::strlen(c.expected)) << "format \"" << c.format << "\"";
        EXPECT_EQ(*end, 0);
    }
}

// Strings are copied with all 8 bits; the same bytes in the format lose
// their top bit. The width of a string is ignored.
TEST(FormatText, Strings) {
    char out[180];
    format_text(out, "ERROR: %s (code %d)", "Cannot create the back buffer", 1400);
    EXPECT_STREQ(out, "ERROR: Cannot create the back buffer (code 1400)");

    format_text(out, "[%8s|\xE9]", "\xC1\xE9");
    EXPECT_STREQ(out, "[\xC1\xE9|i]");

    format_text(out, "%s%s%c", "", "ab", 'c');
    EXPECT_STREQ(out, "abc");
}

TEST(FormatText, FormatNumber) {
    struct {
        int32_t value, base, width;
        const char *expected;
    } cases[] = {
        {255, 16, 4, "00ff"}, {-255, 10, 0, "-255"},       {0, 8, 0, "0"},
        {0, 10, 3, "000"},    {-1, 16, 0, "ffffffff"},      {123, 7, 0, "123"},  // any other base is decimal
        {9, 10, -4, "9"},     {-1, 8, 12, "077777777777"},
    };
    for (const auto &c : cases) {
        char out[32];
        char *end = format_number(out, c.value, c.base, c.width);
        EXPECT_STREQ(out, c.expected) << c.value << " base " << c.base << " width " << c.width;
        EXPECT_EQ(end, out + std::strlen(c.expected));
    }
}

// The diagnostic reports go to a hook that ignores them.
TEST(FormatText, DiagnosticHookIgnoresReports) {
    EXPECT_EQ(diag_hook, &ignore_diagnostics);
    diag_hook("Bitmap width %d, height %d, scanlinebyes %d, planes %d\n", 1036, 940, 4144, 1);
}
