/*
 * Reads one worksheet of an .xls workbook through freexl into rows of plain text, with the first
 * sheet row becoming the titles. read refuses a missing file, an unreadable workbook, an absent
 * sheet, and a sheet whose size cannot be read, each as SheetImportError, before any row is
 * returned. Workbook ties the freexl handle to a scope, so every throw after opening still closes
 * it. column then finds a title's index for the importer.
 */
#include "platform/export/xlssheet.h"

#include <freexl.h>

#include <QFile>
#include <QFileInfo>

#include "platform/export/sheetimporterror.h"
#include "platform/sys/decimaltext.h"

namespace {

// Closes the freexl handle on every way out.
class Workbook {
  public:
    explicit Workbook(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        // A failed open may still leave a handle, which is closed and cleared so that handle()
        // reads null.
        if (freexl_open(name.constData(), &handle_) != FREEXL_OK) {
            if (handle_) freexl_close(handle_);
            handle_ = nullptr;
        }
    }
    ~Workbook() {
        if (handle_) freexl_close(handle_);
    }
    // Copying is deleted because two copies would close the same handle.
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    const void* handle() const { return handle_; }

  private:
    const void* handle_ = nullptr;
};

QString cellText(const void* handle, unsigned row, unsigned short column) {
    FreeXL_CellValue value;
    // A cell freexl cannot read becomes an empty text, the same as a blank one.
    if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) return {};
    switch (value.type) {
        case FREEXL_CELL_INT:
            return QString::number(value.value.int_value);
        case FREEXL_CELL_DOUBLE:
            // Doubles go through DecimalText, the helper the exports use, so an imported number
            // reads the way an export writes it.
            return DecimalText::format(value.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            // Dates and times arrive from freexl as text and are taken as they are.
            return value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
        default:
            return {};
    }
}

}  // namespace

XlsSheet XlsSheet::read(const QString& path, const QString& sheetName) {
    if (!QFileInfo(path).isFile())
        throw SheetImportError(QStringLiteral("找不到文件：%1").arg(path));
    Workbook book(path);
    if (!book.handle())
        throw SheetImportError(
            QStringLiteral("无法读取文件（不是Excel 97-2003格式的.xls文件）：%1").arg(path));

    unsigned sheets = 0;
    // The result is not checked; if the call fails, sheets stays 0 and the lookup below reports
    // the sheet as missing.
    freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets);
    XlsSheet sheet;
    int found = -1;
    for (unsigned i = 0; i < sheets && found < 0; ++i) {
        const char* utf8 = nullptr;
        if (freexl_get_worksheet_name(book.handle(), static_cast<unsigned short>(i), &utf8) !=
                FREEXL_OK ||
            !utf8)
            continue;
        const QString name = QString::fromUtf8(utf8);
        // The name matches case-insensitively and the first match wins; sheet.name keeps the
        // workbook's own spelling, which the importer's missing-column text shows.
        if (name.compare(sheetName, Qt::CaseInsensitive) == 0) {
            found = static_cast<int>(i);
            sheet.name = name;
        }
    }
    if (found < 0)
        throw SheetImportError(QStringLiteral("文件中没有名为“%1”的工作表").arg(sheetName));
    if (freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(found)) !=
        FREEXL_OK)
        throw SheetImportError(QStringLiteral("无法读取工作表“%1”").arg(sheetName));

    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK)
        throw SheetImportError(QStringLiteral("无法读取工作表“%1”").arg(sheetName));
    // Every row gets one cell per column of the sheet's dimensions, whatever its own length; a
    // sheet of zero rows gives no titles and no rows.
    for (unsigned r = 0; r < rows; ++r) {
        QStringList cells;
        for (unsigned short c = 0; c < columns; ++c) cells << cellText(book.handle(), r, c);
        if (r == 0)
            sheet.titles = cells;
        else
            sheet.rows << cells;
    }
    return sheet;
}

qsizetype XlsSheet::column(const QString& title) const {
    // Titles compare trimmed and case-insensitively, so " Name " finds "name"; the first match
    // wins, and -1 means no title matched.
    const QString wanted = title.trimmed();
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (titles.at(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
