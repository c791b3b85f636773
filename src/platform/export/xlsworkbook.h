#pragma once

#include <QByteArray>
#include <QString>

#include "platform/ui/gridsnapshot.h"

// An Excel 97-2003 workbook: the BIFF8 "Workbook" stream (fonts, cell formats, the
// shared string table, the sheets' text and number cells) inside an OLE2 compound file.
// A grid goes on one worksheet; one with more rows than a sheet holds goes on as many
// as it fills, each with the titles above its rows.
class XlsWorkbook {
  public:
    // An Excel 97-2003 sheet holds at most this many rows (titles included) and columns.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    // The name of the sheet at `index` (from 0) of a workbook whose first is `first`:
    // "Sheet1", "Sheet1 (2)", "Sheet1 (3)", ...
    static QString sheetNameAt(const QString& first, int index);

    // The whole .xls file. Throws std::runtime_error, before anything is written, when
    // the grid has more columns than a sheet holds.
    static QByteArray file(const GridSnapshot& grid,
                           const QString& sheetName = QStringLiteral("Sheet1"));
    // The BIFF8 stream alone.
    static QByteArray workbookStream(const GridSnapshot& grid, const QString& sheetName);
};
