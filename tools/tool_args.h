// Strict number parsing for the tools' command lines: the whole text must be
// a number in range, so "abc", "-5", "0" or "12x" are refused, not read as
// a default.
#pragma once
#include <cerrno>
#include <cstdlib>

// A count of 1 or more.
inline bool parse_count(const char *text, long *out) {
    if (!text || !*text) return false;
    char *end;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (*end || errno || v <= 0) return false;
    *out = v;
    return true;
}

// A seed: any whole number from 0 up.
inline bool parse_seed(const char *text, unsigned long *out) {
    if (!text || !*text || *text == '-') return false;
    char *end;
    errno = 0;
    unsigned long v = std::strtoul(text, &end, 10);
    if (*end || errno) return false;
    *out = v;
    return true;
}

// A number above 0.
inline bool parse_positive(const char *text, double *out) {
    if (!text || !*text) return false;
    char *end;
    errno = 0;
    double v = std::strtod(text, &end);
    if (*end || errno || !(v > 0)) return false;
    *out = v;
    return true;
}

// A number from 0 to 1.
inline bool parse_fraction(const char *text, double *out) {
    if (!text || !*text) return false;
    char *end;
    errno = 0;
    double v = std::strtod(text, &end);
    if (*end || errno || !(v >= 0 && v <= 1)) return false;
    *out = v;
    return true;
}
