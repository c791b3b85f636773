#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Prompt;
class XlsSheet;

// The sheet import behind every "import from Excel" command: reads the sheet, refuses
// a missing file, sheet or column before any row is handed on, then hands each row
// whose key cell holds a value to the caller's row action, one row at a time. A row
// action that fails stops the import at that row; the rows before it stay imported.
class ExcelSheetImport {
  public:
    // One sheet row; cells are read by the title of their column.
    class Row {
      public:
        Row(const XlsSheet& sheet, qsizetype index) : sheet_(sheet), index_(index) {}
        // The cell under this title, as text; empty for an empty cell or unknown title.
        QString value(const QString& title) const;
        // The row's number as the spreadsheet shows it (titles are row 1).
        qsizetype sheetRowNumber() const { return index_ + 2; }

      private:
        const XlsSheet& sheet_;
        qsizetype index_;
    };
    using RowAction = std::function<void(const Row&)>;

    struct Request {
        QString path;
        QString sheetName;    // empty means "sheet1"
        QString keyColumn;    // rows whose key cell is empty are skipped
        QStringList columns;  // titles the sheet must have (the key included)
        // Shows its progress window while the rows go in, when given.
        Prompt* progressTo = nullptr;
    };

    // Returns the number of rows handed to the action. Throws SheetImportError.
    static int run(const Request& request, const RowAction& action);
};
