#pragma once

#include <QByteArray>
#include <QString>

#include "platform/ui/gridsnapshot.h"

// An Excel 97-2003 workbook with one worksheet: the BIFF8 "Workbook" stream (fonts,
// cell formats, the shared string table, the sheet's text and number cells) inside an
// OLE2 compound file.
class XlsWorkbook {
  public:
    // Excel 97-2003 holds at most this many rows (titles included) and columns.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    // The whole .xls file. Throws std::runtime_error when the grid does not fit.
    static QByteArray file(const GridSnapshot& grid,
                           const QString& sheetName = QStringLiteral("Sheet1"));
    // The BIFF8 stream alone.
    static QByteArray workbookStream(const GridSnapshot& grid, const QString& sheetName);
};
