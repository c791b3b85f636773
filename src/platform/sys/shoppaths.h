#pragma once

#include <QString>

// Where the shop's own files live (database, backups, photos, settings, the backup
// log), where the files shipped with the program are found, and where the operator's
// own backup copies are offered.
class ShopPaths {
  public:
    // The shop folder: $LAUNDRYSHOP_HOME when set, else the user's data folder.
    static ShopPaths fromEnvironment();
    // An empty documents folder stands for the user's documents folder.
    explicit ShopPaths(QString shopFolder, QString shareFolder = {}, QString documentsFolder = {});

    QString shopFolder() const { return shop_; }
    QString databaseFolder() const;
    QString databaseFile() const;
    QString backupFolder() const;
    QString photoFolder() const;
    QString iniFile() const;
    // backup.log: the backups written at close and by hand, and the failures at close.
    QString backupLogFile() const;

    // Where the manual backup's save dialog opens: the user's documents folder (the
    // home folder when there is none), away from backup/ where the copy of the day
    // would be overwritten at the next close.
    QString documentsFolder() const { return documents_; }

    // Files shipped beside the program: share/ next to the executable, in the
    // build tree, or in the install prefix.
    QString shareFolder() const { return share_; }
    QString shareFile(const QString& relative) const;

    // Creates the shop folder and its sub-folders readable by the user only. False
    // when the shop, database or backup folder cannot be made; the photo folder is
    // made where it can be.
    bool ensureFolders() const;

  private:
    static QString findShareFolder();
    static QString findDocumentsFolder();
    QString shop_;
    QString share_;
    QString documents_;
};
