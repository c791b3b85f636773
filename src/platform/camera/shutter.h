#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

// The shutter sound of a retake, played asynchronously from a WAV file; a missing
// file or a computer without sound simply stays silent.
class Shutter final : public QObject {
    Q_OBJECT
  public:
    explicit Shutter(const QString& wavFile, QObject* parent = nullptr);
    void play();

  private:
    QString file_;
    QSoundEffect* sound_ = nullptr;  // made at the first play
};
