// The text formatter and the diagnostic hook. Format bytes are read as 7-bit
// characters; arguments are 32-bit integers, strings and characters.
#include "ui/format.h"

static const char DIGITS[] = "0123456789abcdef";

// Most digits a number takes in each base; negative octal and hexadecimal
// numbers are always written in full as their complement.
enum { MAX_DIGITS_DECIMAL = 14, MAX_DIGITS_OCTAL = 11, MAX_DIGITS_HEX = 8 };

DiagHook diag_hook = ignore_diagnostics;

void ignore_diagnostics(const char *format, ...) { (void)format; }

char *format_number(char *out, int32_t value, int32_t base, int32_t width) {
    if (base != 8 && base != 16) base = 10;
    bool negative = value < 0;
    // The magnitude is unsigned, so the most negative value has one too.
    uint32_t magnitude = negative ? 0u - uint32_t(value) : uint32_t(value);
    int32_t max_digits = base == 10 ? MAX_DIGITS_DECIMAL : base == 8 ? MAX_DIGITS_OCTAL : MAX_DIGITS_HEX;
    if (negative && base == 10) {
        *out++ = '-';
        negative = false;
    }

    char digits[MAX_DIGITS_DECIMAL];  // least significant first
    int32_t count = 0;
    uint32_t b = uint32_t(base);
    if (!negative) {
        do {
            digits[count++] = char(magnitude % b);
            magnitude /= b;
        } while (magnitude != 0);
    } else {
        // base^max_digits - magnitude, digit by digit.
        uint32_t carry = 1;
        while (count < max_digits) {
            uint32_t r = magnitude % b;
            magnitude /= b;
            uint32_t d = b - r + carry - 1;
            if (d >= b) {
                d -= b;
                carry = 1;
            } else {
                carry = 0;
            }
            digits[count++] = char(d);
        }
    }

    for (int32_t pad = width - count; pad > 0; pad--) *out++ = '0';
    while (count > 0) *out++ = DIGITS[int32_t(digits[--count])];
    *out = 0;
    return out;
}

// The next format byte with its top bit cleared.
static char next_format_char(const char *&format) { return char(*format++ & 0x7F); }

char *format_text_list(char *out, const char *format, va_list args) {
    for (;;) {
        char c = next_format_char(format);
        if (c == 0) break;
        if (c != '%') {
            *out++ = c;
            continue;
        }
        int32_t width = 0;
        c = next_format_char(format);
        while (c >= '0' && c <= '9') {
            // Saturates rather than overflows on an absurd width.
            if (width <= (INT32_MAX - 9) / 10) width = width * 10 + (c - '0');
            c = next_format_char(format);
        }
        switch (c) {
            case 0:
                *out = 0;
                return out;
            case 'd':
            case 'u':
            case 'D':
            case 'U':
                out = format_number(out, va_arg(args, int32_t), 10, width);
                break;
            case 'o':
                out = format_number(out, va_arg(args, int32_t), 8, width);
                break;
            case 'x':
            case 'X':
                out = format_number(out, va_arg(args, int32_t), 16, width);
                break;
            case 's': {
                const char *s = va_arg(args, const char *);
                if (s) {
                    while (*s) *out++ = *s++;
                }
                break;
            }
            case 'c':
                *out++ = char(va_arg(args, int32_t) & 0xFF);
                break;
            default:
                // Unknown conversions, "%" included, print nothing and take
                // no argument.
                break;
        }
    }
    *out = 0;
    return out;
}

char *format_text(char *out, const char *format, ...) {
    va_list args;
    va_start(args, format);
    char *end = format_text_list(out, format, args);
    va_end(args);
    return end;
}
