// Dialog windows: a top-level frame holding the dialog's surface (its
// background and anything drawn on its device context, such as an icon),
// with a label per static text and a push button per button of the
// template, at the pixel rectangles the core converted from dialog units.
// Button clicks, Escape and Return become MSG_COMMAND for the dialog.
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/dialog.h"
#include "platform/qt/qt_backend.h"
#include "platform/resource_types.h"

// The real font: the template's family when the machine has it, else the
// desktop's default sans-serif at the same point size. Without a GUI
// application (nothing to measure with) the core's fixed estimate.
void backend_font_metrics(const char *font_name, int32_t point_size, FontMetrics *metrics) {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        core_estimated_font_metrics(font_name, point_size, metrics);
        return;
    }
    QFont font(QString::fromUtf8(font_name ? font_name : ""), point_size);
    if (!QFontInfo(font).exactMatch()) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSize(point_size);
    }
    std::snprintf(metrics->family, sizeof metrics->family, "%s", QFontInfo(font).family().toUtf8().constData());
    QFontMetrics measure(font);
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    metrics->average_width = std::max(1, (measure.horizontalAdvance(sample) / 26 + 1) / 2);
    metrics->height = std::max(1, measure.height());
}

namespace {

// The font the core measured the dialog units with: the template's, or the
// desktop's default sans-serif font at the same point size when the
// machine lacks it. Labels and buttons use it, so texts fit their places.
QFont dialog_font(Window *window) {
    int32_t point_size = 8;
    const char *family = core_dialog_font(window, &point_size);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (family && *family) font.setFamily(QString::fromUtf8(family));
    font.setPointSize(point_size > 0 ? point_size : 8);
    return font;
}

class DialogFrame : public QWidget {
public:
    DialogFrame(Window *window, QWidget *owner, int border)
        : QWidget(owner, Qt::Dialog), core_window(window), border(border) {}
    Window *core_window;
    int border;  // a thin line drawn around the client area, in pixels
    SurfaceWidget *surface = nullptr;
    std::vector<QWidget *> controls;
    std::vector<int32_t> control_ids;

protected:
    void paintEvent(QPaintEvent *) override {
        if (border <= 0) return;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }
    // A dialog is not minimised: it comes back at once.
    void changeEvent(QEvent *event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, this, [this] {
                if (windowState() & Qt::WindowMinimized) showNormal();
            });
    }
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Escape) {
            qt_queue_input(core_window, MSG_KEY_DOWN, KEY_ESCAPE, 0);
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            qt_queue_input(core_window, MSG_KEY_DOWN, KEY_RETURN, 0);
        } else {
            QWidget::keyPressEvent(event);
        }
    }
    // The window manager's close button dismisses the dialog: where there is
    // a No button it counts as Escape (the answer is No); elsewhere (a notice,
    // the About box) it presses the dialog's default button, or its only one.
    void closeEvent(QCloseEvent *event) override {
        event->ignore();
        int32_t dismiss = dismiss_button(core_window);
        if (dismiss == 0 || dismiss == CMD_CANCEL)
            qt_queue_input(core_window, MSG_KEY_DOWN, KEY_ESCAPE, 0);
        else
            qt_queue_button(core_window, dismiss);
    }

    // The button the close box stands for: CMD_CANCEL when the dialog has
    // that button, else its default button, else its first; 0 with none.
    static int32_t dismiss_button(Window *window) {
        int32_t first = 0, default_button = 0;
        int32_t count = core_dialog_control_count(window);
        for (int32_t i = 0; i < count; ++i) {
            DialogControlState info{};
            if (!core_dialog_control(window, i, &info)) continue;
            if (info.kind != CONTROL_BUTTON && info.kind != CONTROL_DEFAULT_BUTTON) continue;
            if (info.id == CMD_CANCEL) return CMD_CANCEL;
            if (first == 0) first = info.id;
            if (info.kind == CONTROL_DEFAULT_BUTTON && default_button == 0) default_button = info.id;
        }
        return default_button ? default_button : first;
    }
};

std::map<Window *, DialogFrame *> frames;

DialogFrame *frame_of(Window *window) {
    auto it = frames.find(window);
    return it == frames.end() ? nullptr : it->second;
}

// The font for a static text: the dialog's, made smaller when the text
// would not fit its place in it. The places were laid out for the
// template's font; a wider font standing in for it could otherwise push
// words out of sight.
void fit_label_font(QLabel *label, const QFont &font) {
    QFont fitted = font;
    QRect place(0, 0, std::max(1, label->width()), std::max(1, label->height()));
    int flags = Qt::TextWordWrap | int(label->alignment());
    double smallest = std::max(1.0, font.pointSizeF() * 0.6);
    for (double size = font.pointSizeF(); size >= smallest; size -= 0.5) {
        fitted.setPointSizeF(size);
        QRect needed = QFontMetrics(fitted).boundingRect(QRect(0, 0, place.width(), 100000), flags, label->text());
        if (needed.width() <= place.width() && needed.height() <= place.height()) break;
    }
    label->setFont(fitted);
}

// A static text on the colour the dialog procedure chose, or on the
// dialog's own surface when it kept the default.
void apply_background(QLabel *label, const DialogControlState &info) {
    if (info.custom_background) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(info.background));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    } else if (label->autoFillBackground()) {
        label->setAutoFillBackground(false);
        label->setPalette(QPalette());
    }
}

void build_controls(DialogFrame *frame) {
    for (QWidget *w : frame->controls) delete w;
    frame->controls.clear();
    frame->control_ids.clear();
    Window *window = frame->core_window;
    QFont font = dialog_font(window);
    int32_t count = core_dialog_control_count(window);
    for (int32_t i = 0; i < count; ++i) {
        DialogControlState info{};
        if (!core_dialog_control(window, i, &info)) continue;
        QRect where(info.rect.left, info.rect.top, info.rect.right - info.rect.left,
                    info.rect.bottom - info.rect.top);
        QString text = QString::fromUtf8(info.text ? info.text : "");
        QWidget *widget = nullptr;
        if (info.kind == CONTROL_BUTTON || info.kind == CONTROL_DEFAULT_BUTTON) {
            auto *button = new QPushButton(text, frame->surface);
            int32_t id = info.id;
            QObject::connect(button, &QPushButton::clicked, button,
                             [window, id] { qt_queue_button(window, id); });
            // Return presses the button that has the focus; with the focus
            // elsewhere it reaches the dialog, where the core presses the
            // default button.
            button->setAutoDefault(true);
            button->setDefault(info.kind == CONTROL_DEFAULT_BUTTON);
            widget = button;
        } else {
            auto *label = new QLabel(text, frame->surface);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignTop |
                                (info.kind == CONTROL_TEXT_CENTRED ? Qt::AlignHCenter : Qt::AlignLeft));
            apply_background(label, info);
            widget = label;
        }
        widget->setFont(font);
        widget->setGeometry(where);
        if (auto *label = qobject_cast<QLabel *>(widget)) fit_label_font(label, font);
        widget->show();
        frame->controls.push_back(widget);
        frame->control_ids.push_back(info.id);
    }
}

}  // namespace

QWidget *qt_create_dialog(Window *window) {
    const DialogTemplate *dialog_template = core_dialog_template(window);
    int32_t frame_kind = dialog_template ? dialog_template->frame : DIALOG_CAPTION;
    bool caption = (frame_kind & DIALOG_CAPTION) != 0;
    QtWindow *owner = qt_find(core_dialog_owner(window));
    int border = caption ? 0 : 1;
    auto *frame = new DialogFrame(window, owner ? owner->widget : nullptr, border);
    // A fixed-size dialog: a title and a close button, no minimise or
    // maximise button (so minimising a dialog cannot take the game with it).
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (caption)
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (core_is_topmost(window)) flags |= Qt::WindowStaysOnTopHint;
    frame->setWindowFlags(flags);
    frame->setWindowModality(Qt::ApplicationModal);
    frame->setAttribute(Qt::WA_QuitOnClose, false);
    frame->surface = new SurfaceWidget(window, frame);
    frame->surface->move(border, border);
    frames[window] = frame;
    build_controls(frame);
    return frame;
}

SurfaceWidget *qt_dialog_surface(Window *window) {
    DialogFrame *frame = frame_of(window);
    return frame ? frame->surface : nullptr;
}

int qt_dialog_border(Window *window) {
    DialogFrame *frame = frame_of(window);
    return frame ? frame->border : 0;
}

void qt_dialog_set_topmost(Window *window, bool topmost) {
    DialogFrame *frame = frame_of(window);
    if (!frame || frame->isVisible()) return;
    if (frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost)
        frame->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
}

void qt_sync_dialog_controls(Window *window) {
    DialogFrame *frame = frame_of(window);
    if (!frame) return;
    int32_t count = core_dialog_control_count(window);
    if (size_t(count) != frame->controls.size()) {
        build_controls(frame);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        DialogControlState info{};
        if (!core_dialog_control(window, i, &info)) continue;
        QString text = QString::fromUtf8(info.text ? info.text : "");
        QWidget *widget = frame->controls[size_t(i)];
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text() != text) {
                label->setText(text);
                fit_label_font(label, dialog_font(window));
            }
            apply_background(label, info);
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            if (button->text() != text) button->setText(text);
        }
    }
}

void qt_dialog_forget(Window *window) { frames.erase(window); }
