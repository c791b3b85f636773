/*
 * Turns disk conditions into operator messages. The errno codes of a failed write are mapped to
 * texts. A file's writability is tested with access(). A folder, or the nearest existing folder
 * above one yet to be made, is checked for being a read-only mount, for being nearly full in bytes
 * or in file slots, and for write permission. An empty text means no problem was found.
 */
#include "platform/sys/diskproblem.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

// Less than this free counts as full: a database write, the lock file or a backup's
// first piece would not fit.
constexpr qint64 kNearlyFull = qint64(64) << 10;

QString readOnlyDisk() { return QStringLiteral("磁盘是只读的，无法写入！"); }

QString noPermission(const QString& folder) {
    return QStringLiteral("没有写入文件夹“%1”的权限！").arg(QDir::toNativeSeparators(folder));
}

}  // namespace

namespace DiskProblem {

QString fullDisk() { return QStringLiteral("磁盘已满，请清理出空间后再试！"); }

// Out of space and over quota both read as a full disk, and codes not listed get Qt's text for the
// errno.
QString ofError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return fullDisk();
        case EROFS:
            return readOnlyDisk();
        case EACCES:
        case EPERM:
            return QStringLiteral("没有写入的权限！");
        default:
            return qt_error_string(error);
    }
}

qint64 freeBytes(const QString& folder) {
    struct statvfs disk {};
    // Returns -1 when the filesystem cannot be queried.
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0) return -1;
    // Root may use the blocks reserved for it, so it counts f_bfree, while other users count
    // f_bavail.
    const qint64 blocks = qint64(::geteuid() == 0 ? disk.f_bfree : disk.f_bavail);
    // Bytes are the free blocks times the fragment size: 1000 blocks of 4096 bytes give 4,096,000.
    return blocks * qint64(disk.f_frsize);
}

QString ofFile(const QString& file) {
    // Writable means no message, and the errno read below is the one access() set.
    if (::access(QFile::encodeName(file).constData(), W_OK) == 0) return {};
    const QString name = QDir::toNativeSeparators(file);
    switch (errno) {
        case EACCES:
        case EPERM:
            return QStringLiteral("没有写入文件“%1”的权限！").arg(name);
        case EROFS:
            return readOnlyDisk();
        default:
            return QStringLiteral("无法写入文件“%1”：%2").arg(name, qt_error_string(errno));
    }
}

QString ofFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("“%1”不是文件夹！").arg(QDir::toNativeSeparators(folder));
    // A folder yet to be made is judged by the nearest one that is there.
    QString existing = info.absoluteFilePath();
    // The walk climbs parent paths until it reaches a folder or the root.
    while (!QFileInfo(existing).isDir() && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    struct statvfs disk {};
    const QByteArray path = QFile::encodeName(existing);
    if (::statvfs(path.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return readOnlyDisk();
        if (freeBytes(existing) < kNearlyFull) return fullDisk();
        // No free file slots on a filesystem that has any also means a full disk.
        if (disk.f_favail == 0 && disk.f_files > 0) return fullDisk();
    }
    // Only a denied permission is reported, and other access() errors pass as no problem.
    if (::access(path.constData(), W_OK | X_OK) != 0 && errno == EACCES)
        return noPermission(existing);
    return {};
}

}  // namespace DiskProblem
