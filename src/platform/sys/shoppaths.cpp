/*
 * Derives every path of the shop from three folders fixed at construction: the shop folder, the
 * share folder and the documents folder. An empty share or documents folder is searched for on
 * disk. The accessors only join fixed names onto these strings, so nothing touches the disk until
 * ensureFolders creates the folders with owner-only permissions.
 */
#include "platform/sys/shoppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// The owner's execute bit is kept because a folder cannot be entered without it.
constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// mkpath also succeeds when the folder exists, and the permissions are set again each time, so an
// existing folder open to others is narrowed to its owner.
bool makeOwnerOnlyFolder(const QString& path) {
    if (!QDir().mkpath(path)) return false;
    return QFile::setPermissions(path, kOwnerOnly);
}
}  // namespace

ShopPaths ShopPaths::fromEnvironment() {
    // An unset and an empty variable both fall back to the data folder.
    QString folder = qEnvironmentVariable("LAUNDRYSHOP_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return ShopPaths(folder);
}

// The share folder given by the caller is kept as written, while the shop and documents folders
// are cleaned.
ShopPaths::ShopPaths(QString shopFolder, QString shareFolder, QString documentsFolder)
    : shop_(QDir::cleanPath(std::move(shopFolder))),
      share_(shareFolder.isEmpty() ? findShareFolder() : std::move(shareFolder)),
      documents_(documentsFolder.isEmpty() ? findDocumentsFolder()
                                           : QDir::cleanPath(std::move(documentsFolder))) {}

QString ShopPaths::databaseFolder() const { return shop_ + QStringLiteral("/database"); }
QString ShopPaths::databaseFile() const {
    return databaseFolder() + QStringLiteral("/database.db");
}
QString ShopPaths::backupFolder() const { return shop_ + QStringLiteral("/backup"); }
QString ShopPaths::photoFolder() const { return shop_ + QStringLiteral("/photo"); }
QString ShopPaths::iniFile() const { return shop_ + QStringLiteral("/myini.ini"); }
QString ShopPaths::backupLogFile() const { return shop_ + QStringLiteral("/backup.log"); }

QString ShopPaths::shareFile(const QString& relative) const {
    return share_ + QLatin1Char('/') + relative;
}

// The shop folder is made first because the others lie inside it. The short-circuit stops at the
// first folder that fails.
bool ShopPaths::ensureFolders() const {
    if (!makeOwnerOnlyFolder(shop_) || !makeOwnerOnlyFolder(databaseFolder()) ||
        !makeOwnerOnlyFolder(backupFolder()))
        return false;
    // Only taking photos needs the photo folder: the photo store says so when it
    // cannot be made.
    makeOwnerOnlyFolder(photoFolder());
    return true;
}

QString ShopPaths::findDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location may be empty or not yet exist on disk.
    if (!documents.isEmpty() && QDir(documents).exists()) return QDir::cleanPath(documents);
    return QDir::homePath();
}

QString ShopPaths::findShareFolder() {
    // Before a QCoreApplication exists there is no application folder, so the current folder
    // stands in.
    const QString exeDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // Candidates are tried in this order, the compiled-in folder last.
    const QStringList candidates = {
        exeDir + QStringLiteral("/share"),
        exeDir + QStringLiteral("/../share/laundryshop"),
        QStringLiteral(LAUNDRYSHOP_SOURCE_SHARE),
    };
    for (const QString& c : candidates)
        if (QDir(c).exists()) return QDir::cleanPath(c);
    // When none exists, the first candidate is still returned, so shareFile can name files that
    // are not there.
    return QDir::cleanPath(candidates.front());
}
