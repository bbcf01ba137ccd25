// The shapes of the program's resources: menu templates, dialog templates,
// icons and bitmaps, held as plain tables in resources/.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Menu template: a flat list; a popup's items follow it up to its END entry.
enum { MENU_ITEM = 0, MENU_SEPARATOR = 1, MENU_POPUP = 2, MENU_END = 3 };
enum { MENU_FLAG_GREYED = 1 };

struct MenuTemplateItem {
    int32_t kind;     // MENU_*
    int32_t command;  // MENU_ITEM only
    const char *text;
    int32_t flags;    // MENU_FLAG_*
};

struct MenuTemplate {
    int32_t id;
    const MenuTemplateItem *items;  // the menu bar's entries, each a MENU_POPUP; ends with MENU_END
};

// Dialog templates, in dialog units.
enum { DIALOG_CAPTION = 1, DIALOG_MODAL_FRAME = 2, DIALOG_THIN_BORDER = 4 };
enum {
    CONTROL_BUTTON = 0,
    CONTROL_DEFAULT_BUTTON = 1,
    CONTROL_TEXT_LEFT = 2,
    CONTROL_TEXT_CENTRED = 3,
};

struct DialogControl {
    int32_t kind;  // CONTROL_*
    int32_t id;
    const char *text;
    int32_t x, y, width, height;
};

struct DialogTemplate {
    int32_t id;
    const char *caption;  // null: no caption
    const char *font_name;
    int32_t point_size;
    int32_t width, height;
    int32_t frame;  // DIALOG_*
    const DialogControl *controls;
    int32_t control_count;
};

// Images: one palette index (0..15 of the 16 standard colours) per pixel,
// rows top to bottom.
// The 16 standard colours, in the order of the game's palette: black, dark
// red, dark green, olive, dark blue, purple, teal, grey, light grey, red,
// green, yellow, blue, magenta, cyan, white (dark components 127, light grey 191).
extern const Colour standard_colours[16];
struct IconImage {
    int32_t id;
    int32_t width, height;
    const uint8_t *pixels;
};

struct BitmapImage {
    int32_t id;
    int32_t width, height;
    const uint8_t *pixels;
};
