#pragma once

#include <QString>

// Where the shop's own files live (database, backups, photos, settings) and where
// the files shipped with the program are found.
class ShopPaths {
  public:
    // The shop folder: $LAUNDRYSHOP_HOME when set, else the user's data folder.
    static ShopPaths fromEnvironment();
    explicit ShopPaths(QString shopFolder, QString shareFolder = {});

    QString shopFolder() const { return shop_; }
    QString databaseFolder() const;
    QString databaseFile() const;
    QString backupFolder() const;
    QString photoFolder() const;
    QString iniFile() const;

    // Files shipped beside the program: share/ next to the executable, in the
    // build tree, or in the install prefix.
    QString shareFolder() const { return share_; }
    QString shareFile(const QString& relative) const;

    // Creates the shop folder and its sub-folders readable by the user only.
    bool ensureFolders() const;

  private:
    static QString findShareFolder();
    QString shop_;
    QString share_;
};
