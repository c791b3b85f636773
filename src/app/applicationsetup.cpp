/*
 * Prepares the application before its first window: a Chinese translation for Qt's own texts,
 * taken from Qt's translations folder, and the program icon from the shop's shared files.
 */
#include "app/applicationsetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/sys/shoppaths.h"

namespace ApplicationSetup {

QTranslator* installQtChinese(QCoreApplication& app) {
    // The screens are Chinese whatever the system's language, so Qt's texts are too.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The full catalogue is tried first and the base module only if that fails. A translator that
    // loads neither is deleted, not kept as an idle child of app.
    if (!translator->load(QStringLiteral("qt_zh_CN"), folder) &&
        !translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

bool setProgramIcon(const ShopPaths& paths) {
    const QIcon icon(paths.shareFile(QStringLiteral("laundryshop.png")));
    // A QIcon made from a missing file lists no sizes, and that is how absence is noticed.
    if (icon.availableSizes().isEmpty()) return false;
    QApplication::setWindowIcon(icon);
    return true;
}

}  // namespace ApplicationSetup
