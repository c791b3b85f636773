#pragma once

#include <QHash>
#include <QObject>
#include <functional>

#include "platform/camera/camera.h"

class QCamera;
class QImageCapture;
class QMediaCaptureSession;

// The first video input of the computer (QMediaDevices::videoInputs() at index 0),
// previewed into a video output and captured through QImageCapture. The device list
// is read once, when the camera is made: a camera plugged in later is seen at the
// next start of the program. Without a device, Qt's media backend is not loaded.
class SystemCamera final : public QObject, public Camera {
    Q_OBJECT
  public:
    // `videoOutput` makes the output to preview into (a QVideoWidget or another output
    // QMediaCaptureSession accepts); it is called once, and only when there is a device.
    explicit SystemCamera(const std::function<QObject*()>& videoOutput, QObject* parent = nullptr);
    ~SystemCamera() override;

    bool hasDevice() const override { return camera_ != nullptr; }
    void start() override;
    void capture(StillHandler arrived) override;

  private:
    QMediaCaptureSession* session_ = nullptr;
    QCamera* camera_ = nullptr;
    QImageCapture* stills_ = nullptr;
    QHash<int, StillHandler> pending_;  // capture request id → its handler
};
