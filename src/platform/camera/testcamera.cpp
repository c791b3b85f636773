/*
 * Serves stills from one painted frame according to its Mode. Every capture counts in requests_
 * whatever the mode, and Held handlers wait in held_ until release().
 */
#include "platform/camera/testcamera.h"

#include <QPainter>

TestCamera::TestCamera(Mode mode, QSize frameSize) : mode_(mode), size_(frameSize) {}

void TestCamera::capture(StillHandler arrived) {
    ++requests_;
    switch (mode_) {
        case Mode::Immediate:
            arrived(frame());
            break;
        case Mode::Held:
            held_.append(std::move(arrived));
            break;
        case Mode::NoFrames:
            break;
    }
}

void TestCamera::release() {
    // held_ is emptied before any handler runs, so a handler that captures again in Held mode
    // waits for the next release.
    const QList<StillHandler> held = std::exchange(held_, {});
    for (const StillHandler& arrived : held) arrived(frame());
}

QImage TestCamera::frame() const {
    // Two colours, so a frame that reads back can be told from a blank one.
    QImage image(size_, QImage::Format_RGB888);
    // Red fill, then the left half painted blue.
    image.fill(QColor(200, 30, 30));
    QPainter painter(&image);
    painter.fillRect(0, 0, size_.width() / 2, size_.height(), QColor(30, 30, 200));
    return image;
}
