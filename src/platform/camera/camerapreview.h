#pragma once

#include <QWidget>

class QVideoWidget;

// The camera's live picture on a form: a plain box (the form gives it its size and
// black background) that carries a video widget only once a camera asks for one. A
// video widget draws through an OpenGL context in a window of its own, which loads the
// graphics driver's libraries (on a computer without a graphics card, a software
// renderer of some 60 MB); a counter without a camera never loads them.
class CameraPreview final : public QWidget {
    Q_OBJECT
  public:
    explicit CameraPreview(QWidget* parent = nullptr);

    // The video output to preview into, made at the first call and filling the box.
    QObject* videoOutput();

  private:
    QVideoWidget* video_ = nullptr;
};
