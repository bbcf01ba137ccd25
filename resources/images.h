// Owns the program's images: icon 103 (a miniature board, 32 x 32, one of
// the 16 standard colours per pixel) and the sixteen 32 x 16 colour-swatch
// bitmaps 118-126 and 130-136, blank until the Colors menu paints them.
#pragma once
#include <cstdint>

#include "platform/resource_types.h"

enum { ICON_PROGRAM = 103 };
enum { SWATCH_COUNT = 16, SWATCH_WIDTH = 32, SWATCH_HEIGHT = 16 };

extern const IconImage program_icon;
// Resource id of the swatch for palette index i.
extern const int32_t swatch_bitmap_ids[SWATCH_COUNT];

// The icon or bitmap with that resource id, or null.
const IconImage *find_icon_image(int32_t id);
const BitmapImage *find_bitmap_image(int32_t id);
