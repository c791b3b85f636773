/*
 * Makes the video widget lazily, at the first videoOutput() call, inside a zero-margin layout so
 * it fills the box. Later calls return the same widget.
 */
#include "platform/camera/camerapreview.h"

#include <QVBoxLayout>
#include <QVideoWidget>

CameraPreview::CameraPreview(QWidget* parent) : QWidget(parent) {}

QObject* CameraPreview::videoOutput() {
    if (!video_) {
        video_ = new QVideoWidget(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(video_);
    }
    return video_;
}
