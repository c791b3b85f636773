#pragma once

class QCoreApplication;
class QTranslator;
class ShopPaths;

// What the program sets on the application before its first window: Qt's own texts
// in Chinese and the program's icon.
namespace ApplicationSetup {

// Installs Qt's Simplified Chinese translation, so message-box buttons, file dialogs
// and the print preview read in Chinese. Returns the installed translator (owned by
// `app`), or null when the system has no such translation.
QTranslator* installQtChinese(QCoreApplication& app);

// Sets the program's own icon on every window; false when the icon file is missing.
bool setProgramIcon(const ShopPaths& paths);

}  // namespace ApplicationSetup
