// Placeholder bodies for the display until it lands; each does nothing.
#include "display/dice_view.h"
#include "display/drag.h"
#include "display/palette.h"
#include "display/render.h"

Colour device_colours[PALETTE_SIZE];
Pen *pens[PALETTE_SIZE];
Brush *brushes[PALETTE_SIZE];
int32_t palette_size = PALETTE_SIZE;
int32_t black_index = 0;
int32_t white_index = 15;
int32_t window_index = 0;
int32_t window_text_index = 15;
DeviceContext *window_dc = nullptr;
DeviceContext *memory_dc = nullptr;

void init_palette() {}
void free_gdi_objects() {}
void create_backbuffer() {}
void render_board() {}
void refresh_board() {}
void paint_window() {}
void show_dice(int32_t, int32_t, int32_t) {}
void drag_press(int32_t, int32_t) {}
void drag_move(int32_t, int32_t) {}
void drag_release(int32_t, int32_t) {}
