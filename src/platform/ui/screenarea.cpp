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
    if (frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
            border};
}

}  // namespace

namespace ScreenArea {

void fill(QWidget& window, const QPoint& offset) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room(area.width() - offset.x() - frame.left() - frame.right(),
                     area.height() - offset.y() - frame.top() - frame.bottom());
    window.move(area.topLeft() + offset);
    window.resize(room.expandedTo(window.minimumSizeHint()));
}

}  // namespace ScreenArea
