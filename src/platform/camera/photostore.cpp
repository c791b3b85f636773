/*
 * Maps photo ids to folders below the shop's photo folder, and shot times to JPEG names through
 * timeText. newId and save both step forward a millisecond until the name is free, so existing
 * folders and files are never reused.
 */
#include "platform/camera/photostore.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "platform/sys/diskproblem.h"
#include "platform/sys/shoppaths.h"

PhotoStore::PhotoStore(const ShopPaths& paths) : root_(paths.photoFolder()) {}

QString PhotoStore::timeText(const QDateTime& at) {
    return at.toString(QStringLiteral("yyMdhmszzz")).trimmed();
}

QString PhotoStore::folder(const QString& id) const { return root_ + QLatin1Char('/') + id; }

bool PhotoStore::folderExists(const QString& id) const {
    // An empty id is never taken to exist, so the root itself is never reported as an id's folder.
    return !id.isEmpty() && QFileInfo(folder(id)).isDir();
}

QString PhotoStore::newId(const QDateTime& now,
                          const std::function<bool(const QString& id)>& taken) const {
    QDateTime at = now;
    QString id = timeText(at);
    // `taken` is optional. The loop ends once neither a folder nor the callback claims the text.
    while (folderExists(id) || (taken && taken(id))) {
        at = at.addMSecs(1);
        id = timeText(at);
    }
    return id;
}

bool PhotoStore::save(const QString& id, const QDateTime& shotAt, const QImage& frame) const {
    // An empty id or a null frame returns false without touching the disk.
    if (id.isEmpty() || frame.isNull()) return false;
    const QString dir = folder(id);
    if (!QDir().mkpath(dir)) return false;
    QDateTime at = shotAt;
    QString file = dir + QLatin1Char('/') + timeText(at) + QStringLiteral(".jpg");
    while (QFileInfo::exists(file)) {
        at = at.addMSecs(1);
        file = dir + QLatin1Char('/') + timeText(at) + QStringLiteral(".jpg");
    }
    QImageWriter writer(file, "jpg");
    writer.setQuality(100);
    // The frame is converted to RGB888 first, which drops any alpha channel before JPEG encoding.
    const bool written = writer.write(frame.convertToFormat(QImage::Format_RGB888));
    // A failed write removes whatever was created, so photos() never lists a broken file.
    if (!written) QFile::remove(file);
    return written;
}

QString PhotoStore::folderProblem() const {
    if (QFileInfo(root_).isDir() || QDir().mkpath(root_)) return {};
    // DiskProblem's reason is preferred. Otherwise a general message names the folder with native
    // separators.
    const QString why = DiskProblem::ofFolder(root_);
    return QStringLiteral("照片无法保存：") +
           (why.isEmpty()
                ? QStringLiteral("无法创建照片文件夹“%1”！").arg(QDir::toNativeSeparators(root_))
                : why);
}

QStringList PhotoStore::photos(const QString& id) const {
    if (!folderExists(id)) return {};
    // Names are not zero-padded, so this name order need not be the order of the shots.
    return QDir(folder(id)).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}
