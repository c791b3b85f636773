#pragma once

#include <QList>
#include <QSize>

#include "platform/camera/camera.h"

// A camera without hardware for tests and for computers without a device: it yields
// a plain frame of the given size at once, holds the stills until release(), or
// yields none.
class TestCamera final : public Camera {
  public:
    enum class Mode { Immediate, Held, NoFrames };

    explicit TestCamera(Mode mode = Mode::Immediate, QSize frameSize = QSize(64, 48));

    void setMode(Mode mode) { mode_ = mode; }
    bool hasDevice() const override { return mode_ != Mode::NoFrames; }
    void start() override { ++starts_; }
    void capture(StillHandler arrived) override;

    // Delivers the held stills in the order they were asked for.
    void release();
    int starts() const { return starts_; }
    int requests() const { return requests_; }
    // The frame every still carries.
    QImage frame() const;

  private:
    Mode mode_;
    QSize size_;
    int starts_ = 0;
    int requests_ = 0;
    QList<StillHandler> held_;
};
