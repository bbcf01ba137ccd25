// Owns the diagnostic hook (diag_hook); offers the program's own text
// formatter. Conversions: %d %u %D %U (signed decimal), %o (octal), %x %X
// (hex, lower-case digits), %s, %c, with an optional zero-padded width.
#pragma once
#include <cstdarg>
#include <cstdint>

typedef void (*DiagHook)(const char *format, ...);

extern DiagHook diag_hook;  // set to ignore_diagnostics at start-up

char *format_text(char *out, const char *format, ...);
char *format_text_list(char *out, const char *format, va_list args);
char *format_number(char *out, int32_t value, int32_t base, int32_t width);
void ignore_diagnostics(const char *format, ...);
