#pragma once

#include <QImage>
#include <functional>

// A camera as the desk uses it: a preview started on request and stills taken one
// at a time. Nothing here reports an error: without a device, or when the device
// fails, the preview stays dark and a requested still simply never arrives.
class Camera {
  public:
    using StillHandler = std::function<void(const QImage& frame)>;

    virtual ~Camera() = default;

    // Whether a video input device was found when the camera was made.
    virtual bool hasDevice() const = 0;
    // (Re)starts the preview from the first device; the preview keeps running until
    // the camera is destroyed.
    virtual void start() = 0;
    // Asks for a still; `arrived` runs once with the frame when it comes, later or at
    // once, and never when the device gives none.
    virtual void capture(StillHandler arrived) = 0;
};
