#include "platform/camera/systemcamera.h"

#include <QCamera>
#include <QDir>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>

namespace {

// Whether the computer can have a video input at all. On Linux every camera is a
// video device node, and asking Qt for the inputs loads its media backend (GStreamer
// with its plugin registry, several MB) even when there is none to find.
bool videoDevicesPossible() {
#ifdef Q_OS_LINUX
    return !QDir(QStringLiteral("/dev"))
                .entryList({QStringLiteral("video*")}, QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
#else
    return true;
#endif
}

}  // namespace

SystemCamera::SystemCamera(const std::function<QObject*()>& videoOutput, QObject* parent)
    : QObject(parent) {
    if (!videoDevicesPossible()) return;
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (devices.isEmpty()) return;
    session_ = new QMediaCaptureSession(this);
    camera_ = new QCamera(devices.first(), this);
    stills_ = new QImageCapture(this);
    session_->setCamera(camera_);
    session_->setImageCapture(stills_);
    if (QObject* output = videoOutput ? videoOutput() : nullptr) session_->setVideoOutput(output);
    connect(stills_, &QImageCapture::imageCaptured, this, [this](int id, const QImage& frame) {
        const StillHandler arrived = pending_.take(id);
        if (arrived && !frame.isNull()) arrived(frame);
    });
    connect(stills_, &QImageCapture::errorOccurred, this,
            [this](int id, QImageCapture::Error, const QString&) { pending_.remove(id); });
    // A failing device leaves the preview dark; the desk goes on without it.
    connect(camera_, &QCamera::errorOccurred, this, [this] { pending_.clear(); });
}

SystemCamera::~SystemCamera() {
    if (camera_) camera_->stop();
}

void SystemCamera::start() {
    if (!camera_) return;
    camera_->stop();
    camera_->start();
}

void SystemCamera::capture(StillHandler arrived) {
    if (!stills_ || !stills_->isReadyForCapture()) return;
    const int id = stills_->capture();
    if (id >= 0) pending_.insert(id, std::move(arrived));
}
