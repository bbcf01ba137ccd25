// Internals shared by the Qt back end's files: the widget that shows each
// core window, the wake-up flag of backend_wait, and the exception carried
// out of a Qt callback. Only platform/qt includes this.
#pragma once
#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "platform/resource_types.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/backend.h"
#include "platform/image.h"

// A QImage over the core's pixels, without a copy: valid while the Image
// keeps its size.
inline QImage qt_image(const Image *image, QImage::Format format = QImage::Format_RGB32) {
    if (image == nullptr || image->empty()) return QImage();
    return QImage(reinterpret_cast<const uchar *>(image->bits()), image->width, image->height,
                  image->bytes_per_line(), format);
}

class QMenuBar;
class QMenu;

// Hands input to the core's queue and wakes backend_wait.
void qt_queue_input(Window *window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Runs core code from inside a Qt callback: an exception is kept and, once
// Qt's handler has returned, thrown again from backend_wait if a dialog's
// loop is running (see qt_rethrow_pending). It also wakes backend_wait,
// since the core may have queued messages.
void qt_guarded(const std::function<void()> &body);
void qt_rethrow_pending();

// Sets up what the back end needs once the QApplication exists.
void qt_backend_start();
// Asks every top-level core window whether the desktop session may end:
// 1 when all allow it, 0 when one refuses.
int32_t qt_query_end_session();

// Copies the parts of a window's surface in `region` onto `painter`'s device.
class QPainter;
class QRegion;
void qt_paint_surface(Window *window, QPainter &painter, const QRegion &region, const QColor &outside);

// Queues a button press on a window that was not active: the core asks the
// window whether the click only activates it.
void qt_queue_activating_press(Window *window, uint32_t message, intptr_t lparam);
void qt_queue_button(Window *dialog, int32_t control_id);
// Hands a key with its modifiers (KEY_MOD_*) to the core.
void qt_queue_key(Window *window, int32_t key, uint32_t modifiers);

// The widget that shows a core window's client area and turns mouse input
// into core messages. A top-level window holds one as its central widget,
// below its menu bar; a dialog's frame holds one under its controls.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(Window *window, QWidget *parent, Qt::WindowFlags flags = {});
    Window *core_window;
    bool reports_size = false;  // a top-level's client area; dialogs have a fixed size

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// A top-level core window: menu bar and board surface.
class TopWindow : public QMainWindow {
public:
    explicit TopWindow(Window *window);
    Window *core_window;
    SurfaceWidget *surface;
    uint64_t activated_at = 0;  // backend_now() when it last became active
    Rect known_frame = {0, 0, 0, 0};  // window-manager frame last applied to the geometry
    Point min_outer = {0, 0};          // the core's minimum tracking size, outer pixels
    Rect asked_outer = {0, 0, 0, 0};   // the outer rectangle asked for before the window was framed
    bool framed = false;               // the window manager's frame has been allowed for

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Per core window: the Qt widget that shows it.
struct QtWindow {
    Window *window;
    QWidget *widget;       // the top-level widget
    SurfaceWidget *surface;
    bool is_dialog;
};
QtWindow *qt_find(Window *window);
std::vector<QtWindow> &qt_windows();

// Menus (qt_menus.cpp): builds or brings the menu bar up to date with the model.
void qt_sync_menu_bar(TopWindow *top);
void qt_menu_forget(TopWindow *top);

// Dialogs (qt_dialogs.cpp).
QWidget *qt_create_dialog(Window *window);
SurfaceWidget *qt_dialog_surface(Window *window);
int qt_dialog_border(Window *window);
void qt_dialog_set_topmost(Window *window, bool topmost);
void qt_sync_dialog_controls(Window *window);
void qt_dialog_forget(Window *window);

// Geometry helpers.
void qt_apply_geometry(QtWindow *qw, bool keep_outer);
void qt_settle_frames();
void qt_apply_cursor();
