/*
 * Makes a temporary folder from a template chosen by the environment or by the source's location,
 * then copies the source shop tree recursively into its "shop" subfolder. QTemporaryDir removes
 * the whole folder when the ShopCopy goes.
 */
#include "shopcopy.h"

#include <QDir>
#include <filesystem>
#include <stdexcept>

#include "platform/sys/shoppaths.h"

namespace {

// Beside the source, so the copy stays on its file system (and a large shop does not
// fill a small /tmp).
QString tempTemplate(const QString& source) {
    const QByteArray set = qgetenv("LAUNDRYSHOP_BENCH_TMP");
    if (!set.isEmpty()) return QString::fromLocal8Bit(set) + QStringLiteral("/shop-XXXXXX");
    // "../copy-XXXXXX" resolves to a sibling of the source folder.
    if (!source.isEmpty()) return QDir(source).absoluteFilePath(QStringLiteral("../copy-XXXXXX"));
    return QDir::tempPath() + QStringLiteral("/laundryshop-bench-XXXXXX");
}

}  // namespace

ShopCopy::ShopCopy(const QString& source) : dir_(tempTemplate(source)) {
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary shop folder");
    folder_ = dir_.path() + QStringLiteral("/shop");
    // With no source, folder_ is only a path inside the temporary folder; nothing creates it here.
    if (source.isEmpty()) return;
    if (!QDir(source).exists())
        throw std::runtime_error("no generated shop at " + source.toStdString() +
                                 " (run scripts/bench.sh, or set LAUNDRYSHOP_BENCH_SHOP)");
    // folder_ does not exist yet, so the copy creates it; a failed copy throws
    // std::filesystem::filesystem_error out of the constructor.
    std::filesystem::copy(source.toStdString(), folder_.toStdString(),
                          std::filesystem::copy_options::recursive);
}

QString ShopCopy::databaseFile() const { return ShopPaths(folder_).databaseFile(); }
