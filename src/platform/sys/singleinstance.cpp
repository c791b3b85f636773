/*
 * Takes a per-user lock file without waiting. The lock stays held while this object lives.
 */
#include "platform/sys/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    lock_ = std::make_unique<QLockFile>(dir + QLatin1Char('/') + QLatin1String(kMarker));
    // A stale time of 0 turns off the age test, so a lock is taken over only when QLockFile finds
    // its holder gone.
    lock_->setStaleLockTime(0);
}

// A timeout of 0 returns at once instead of waiting for the holder.
bool SingleInstance::acquire() { return lock_->tryLock(0); }
