/*
 * Sizes and places top-level windows within their screen's available area, allowing for the window
 * frame: measured from the frame and client rectangles once framed, otherwise taken from the
 * style's metrics.
 */
#include "platform/ui/screenarea.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// The frame the window system draws around the window's client area.
QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Differing rectangles mean the window system has framed the window; each margin is their
    // difference.
    if (frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
            border};
}

const QScreen* screenOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen : QApplication::primaryScreen();
}

}  // namespace

namespace ScreenArea {

void fill(QWidget& window, const QPoint& offset) {
    const QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    // The client size left after the offset and both frame sides: a 1920-wide area, an offset of
    // 10 and borders of 4 leave 1902.
    const QSize room(area.width() - offset.x() - frame.left() - frame.right(),
                     area.height() - offset.y() - frame.top() - frame.bottom());
    window.move(area.topLeft() + offset);
    window.resize(room.expandedTo(window.minimumSizeHint()));
}

void centre(QWidget& window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return;
    const QMargins frame = frameOf(window);
    // The outer rectangle, title bar included, is what gets centred, so the frame counts in the
    // centring.
    QRect outer = QRect(QPoint(), window.size()).marginsAdded(frame);
    outer.moveCenter(screen->availableGeometry().center());
    // The client area's place, which holds whether or not the frame is there yet.
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace ScreenArea
