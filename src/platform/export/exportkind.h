#pragma once

#include <QString>
#include <QStringList>

// The file kinds a grid can be exported to, numbered as the save dialog's filter
// (1 = text … 5 = Excel).
namespace ExportKind {

enum Kind { Txt = 1, Csv = 2, Htm = 3, Rtf = 4, Xls = 5 };

// The save dialog's filter as pairs "name|pattern|…", in the order of the kinds.
QString filterText();
// The same filter as the file dialog's entries ("文本 (*.TXT)", …).
QStringList nameFilters();
// "txt", "csv", "htm", "rtf" or "xls"; falls back to Excel for an unknown index.
QString extension(int kind);
Kind fromIndex(int index);

// The chosen file name with "." + extension appended unless its last three
// characters already are the extension (compared in upper case).
QString withExtension(const QString& fileName, int kind);

}  // namespace ExportKind
