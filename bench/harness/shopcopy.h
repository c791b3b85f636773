#pragma once

#include <QString>
#include <QTemporaryDir>

// A shop folder of the benchmark's own: a copy of a generated shop (so no case
// changes the cached one), or an empty folder where the program's first start makes
// a new shop. Removed again when the copy goes.
class ShopCopy {
  public:
    // An empty `source` gives an empty folder.
    explicit ShopCopy(const QString& source = QString());

    QString folder() const { return folder_; }
    QString databaseFile() const;

  private:
    QTemporaryDir dir_;
    QString folder_;
};
