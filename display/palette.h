// Owns the 16-colour palette with its device colours, pens and brushes, the
// special indices, the two device contexts and the colour roles; offers the
// display's start-up, pen and brush selection with fallbacks, and clean-up.
#pragma once
#include <cstdint>

#include "platform/types.h"

enum { PALETTE_SIZE = 16 };

extern const Colour base_colours[PALETTE_SIZE];
extern Colour device_colours[PALETTE_SIZE];
extern Pen *pens[PALETTE_SIZE];
extern Brush *brushes[PALETTE_SIZE];
extern int32_t palette_size;

extern int32_t black_index;
extern int32_t white_index;
extern int32_t window_index;
extern int32_t window_text_index;
extern Colour window_colour;
extern Colour window_text_colour;

extern DeviceContext *window_dc;
extern DeviceContext *memory_dc;  // holds the back buffer; null while no display exists

extern int32_t background_colour;
extern int32_t even_triangle_colour;
extern int32_t odd_triangle_colour;
extern int32_t user_piece_colours[3];
extern int32_t computer_piece_colours[3];
extern int32_t inset_centre_colour;
extern int32_t inset_border_colour;
extern int32_t pen_colour;
extern int32_t spare_colours[3];

void init_palette();
void free_gdi_objects();
// Out-of-range indices fall back: a pen to white, a brush to the window colour.
void select_pen(DeviceContext *dc, int32_t index);
void select_brush(DeviceContext *dc, int32_t index);
// The brush of a colour role for a direct fill, with select_brush's fallback.
Brush *role_brush(int32_t index);
