// Saves what the main window shows, on the test back end, as PNG files:
// the board in its start position at the default window size and at a
// client area of 1036 x 940. Usage: board_screenshot [output folder]
// (default: the current folder)
// The board tables name a global `slots`; keep Qt from treating it as a keyword.
#define QT_NO_KEYWORDS
#include <QImage>
#include <cstdio>
#include <string>

#include "platform/image.h"

#include "board_window.h"

static int save(const std::string &path) {
    const Image *surface = core_window_surface(main_window);
    Rect client;
    get_client_rect(main_window, &client);
    if (!surface || surface->empty() ||
        !QImage(reinterpret_cast<const uchar *>(surface->bits()), surface->width, surface->height,
                surface->bytes_per_line(), QImage::Format_RGB32)
             .save(QString::fromStdString(path))) {
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
        return 1;
    }
    Rect outer;
    get_window_rect(main_window, &outer);
    std::printf("%s: outer %d x %d, client %d x %d\n", path.c_str(), outer.right - outer.left,
                outer.bottom - outer.top, client.right, client.bottom);
    return 0;
}

int main(int argc, char **argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    test_reset();
    test_set_screen_size(1600, 1200);
    if (!open_board_window()) {
        std::fprintf(stderr, "cannot create the board window\n");
        return 1;
    }
    int failed = save(folder + "/board-offscreen-default-size.png");
    resize_board_window(1036, 940);
    failed |= save(folder + "/board-offscreen-1036x940.png");
    return failed;
}
