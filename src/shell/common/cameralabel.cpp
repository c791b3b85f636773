#include "shell/common/cameralabel.h"

#include <QLabel>
#include <QPalette>

namespace CameraLabel {

// Sets the label's text and colour, blue for on and red for off, and repaints at once so the
// change shows before control gets back to the event loop.
void apply(QLabel& label, bool cameraOn) {
    label.setText(cameraOn ? QStringLiteral("拍照功能已开启...")
                           : QStringLiteral("拍照功能已关闭..."));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, cameraOn ? Qt::blue : Qt::red);
    label.setPalette(palette);
    label.repaint();
}

}  // namespace CameraLabel
