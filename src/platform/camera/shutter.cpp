/*
 * Checks for the WAV file on every play. It creates the sound effect with its source only at the
 * first play that finds the file.
 */
#include "platform/camera/shutter.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

Shutter::Shutter(const QString& wavFile, QObject* parent) : QObject(parent), file_(wavFile) {}

void Shutter::play() {
    if (!QFileInfo::exists(file_)) return;
    if (!sound_) {
        sound_ = new QSoundEffect(this);
        sound_->setSource(QUrl::fromLocalFile(file_));
    }
    sound_->play();
}
