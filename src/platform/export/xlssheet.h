#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One worksheet of an Excel 97-2003 file read whole (through freexl): the first
// row's titles and every further row, each cell as text; numbers read as their
// plain decimal text ("1", not "1.0"), an empty cell as an empty text.
class XlsSheet {
  public:
    // The sheet named `sheetName`, compared without regard to case. Throws
    // SheetImportError when the file or the sheet cannot be read.
    static XlsSheet read(const QString& path, const QString& sheetName);

    QString name;
    QStringList titles;
    QList<QStringList> rows;

    // Position of the column with this title (trimmed, without regard to case), or -1.
    qsizetype column(const QString& title) const;
};
