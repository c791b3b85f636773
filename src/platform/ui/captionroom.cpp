#include "platform/ui/captionroom.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

// Widens a dialog that shows narrower than its caption needs. Its minimum width goes
// up with it, so that a layout adjusting the size later keeps the room.
class CaptionWidener final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
            widen(watched);
        return false;
    }

  private:
    // Only a dialog on screen: before it shows, its layout has yet to give it its size.
    static void widen(QObject* object) {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (!dialog || !dialog->isWindow() || !dialog->isVisible() ||
            qobject_cast<QMessageBox*>(dialog))
            return;
        const int needs = CaptionRoom::widthFor(*dialog);
        if (dialog->width() >= needs || dialog->maximumWidth() < needs) return;
        dialog->setMinimumWidth(needs);
        dialog->resize(needs, dialog->height());
    }
};

}  // namespace

namespace CaptionRoom {

int widthFor(const QWidget& window) {
    // Window managers draw the caption in a bold face of about the application's size.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(window.windowTitle());
    // The icon and the three buttons beside the caption, and the bar's ends.
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int needs = text + 5 * std::max(bar, QFontMetrics(font).height());
    const QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
    return screen ? std::min(needs, screen->availableGeometry().width()) : needs;
}

void install(QApplication& app) { app.installEventFilter(new CaptionWidener(&app)); }

}  // namespace CaptionRoom
