/*
 * Reads a whole sheet through XlsSheet, checks that it has the titles needed, then walks the rows
 * in order and hands each row that has a key value to the caller's action while a progress window
 * steps along. Row keeps only a reference to the sheet and a row index, so a Row is valid only
 * during the action's call. Database and import errors from the action are rethrown as
 * SheetImportError, naming the sheet row and how many rows went in before it.
 */
#include "platform/export/excelsheetimport.h"

#include "platform/db/dberror.h"
#include "platform/export/sheetimporterror.h"
#include "platform/export/xlssheet.h"
#include "platform/ui/prompt.h"

QString ExcelSheetImport::Row::value(const QString& title) const {
    // A column past the end of this row's cells, or an unknown title whose column() is -1, gives
    // an empty text.
    const qsizetype column = sheet_.column(title);
    const QStringList& cells = sheet_.rows.at(index_);
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}

int ExcelSheetImport::run(const Request& request, const RowAction& action) {
    const QString sheetName =
        request.sheetName.isEmpty() ? QStringLiteral("sheet1") : request.sheetName;
    const XlsSheet sheet = XlsSheet::read(request.path, sheetName);

    QStringList wanted = request.columns;
    // The key column is checked with the rest even when the request leaves it out of columns.
    if (!wanted.contains(request.keyColumn)) wanted.prepend(request.keyColumn);
    QStringList missing;
    for (const QString& title : wanted)
        if (sheet.column(title) < 0) missing << title;
    if (!missing.isEmpty())
        throw SheetImportError(QStringLiteral("工作表“%1”中缺少这些列：%2")
                                   .arg(sheet.name, missing.join(QStringLiteral("、"))));

    // Without a Prompt a default Progress is made, so the loop calls step either way.
    const qsizetype key = sheet.column(request.keyColumn);
    // Each row is written on its own, so the window's events may run between rows.
    const std::unique_ptr<Prompt::Progress> progress =
        request.progressTo ? request.progressTo->progress(QStringLiteral("正在导入数据，请稍候……"))
                           : std::make_unique<Prompt::Progress>();
    int handed = 0;
    for (qsizetype i = 0; i < sheet.rows.size(); ++i) {
        progress->step(i, sheet.rows.size());
        const QStringList& cells = sheet.rows.at(i);
        // A row shorter than the key column, or one with only blanks in the key cell, is skipped
        // and is not counted in handed.
        if (key >= cells.size() || cells.at(key).trimmed().isEmpty()) continue;
        const Row row(sheet, i);
        try {
            action(row);
        } catch (const DbError& e) {
            // Index i is sheet row i + 2, so with no skipped rows, a failure on the third data row
            // reports row 4 with 2 rows already in.
            throw SheetImportError(QStringLiteral("第%1行导入失败，此前的%2行已经导入：%3")
                                       .arg(row.sheetRowNumber())
                                       .arg(handed)
                                       .arg(e.text()));
        } catch (const SheetImportError& e) {
            throw SheetImportError(QStringLiteral("第%1行导入失败，此前的%2行已经导入：%3")
                                       .arg(row.sheetRowNumber())
                                       .arg(handed)
                                       .arg(e.text()));
        }
        ++handed;
    }
    return handed;
}
