/*
 * Tests ExcelSheetImport::run against a real .xls file that XlsWorkbook::file writes into a
 * temporary folder. They cover how cells are handed to the callback as text, how the sheet is
 * found, the refusals raised before any row is handed, and a callback's failure that stops the
 * import.
 */
#include "platform/export/excelsheetimport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/dberror.h"
#include "platform/export/sheetimporterror.h"
#include "platform/export/xlsworkbook.h"

namespace {

struct SheetFixture : ::testing::Test {
    QTemporaryDir dir;
    QString write(const GridSnapshot& grid, const QString& sheet = "Sheet1") {
        const QString path = dir.filePath("book.xls");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(XlsWorkbook::file(grid, sheet));
        return path;
    }
    GridSnapshot catalogue() {
        GridSnapshot g;
        g.titles = {"服务项目", "服务项目拼音", "物品名称", "物品名称拼音", "快捷编号", "价格"};
        // The second row has a null first cell, so the import passes over it: four rows are
        // written, three are handed. The numbers 1.0 and 25.0 come back as "1" and "25".
        g.rows = {{"干洗", "GX", "西服", "XF", 1.0, 25.0},
                  {QString(), "", "无服务", "", 2.0, 3.0},
                  {"水洗", "SX", "衬衫", "CS", "A2", 34.8},
                  {"水洗", "SX", QString(), "", 3.0, QString()}};
        return g;
    }
    // The default sheet "sheet1" differs in case from the written "Sheet1", so every test relies
    // on a case-blind match.
    ExcelSheetImport::Request request(const QString& path, const QString& sheet = "sheet1") {
        return {path,
                sheet,
                "服务项目",
                {"服务项目", "服务项目拼音", "物品名称", "物品名称拼音", "快捷编号", "价格"}};
    }
};

TEST_F(SheetFixture, HandsEachKeyedRowWithCellsAsPlainText) {
    const QString path = write(catalogue());
    QList<QStringList> seen;
    const int n = ExcelSheetImport::run(request(path), [&](const ExcelSheetImport::Row& row) {
        seen << QStringList{row.value("服务项目"), row.value("物品名称"), row.value("快捷编号"),
                            row.value("价格")};
    });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(seen, (QList<QStringList>{{"干洗", "西服", "1", "25"},
                                        {"水洗", "衬衫", "A2", "34.8"},
                                        {"水洗", "", "3", ""}}));
}

TEST_F(SheetFixture, FindsTheSheetWithoutRegardToCaseAndDefaultsToSheet1) {
    const QString path = write(catalogue(), "Sheet1");
    int n = 0;
    // An empty sheet name falls back to the first sheet's name.
    EXPECT_EQ(ExcelSheetImport::run(request(path, ""), [&](const auto&) { ++n; }), 3);
    EXPECT_EQ(ExcelSheetImport::run(request(path, "SHEET1"), [&](const auto&) { ++n; }), 3);
}

TEST_F(SheetFixture, RefusesMissingFileSheetOrColumnBeforeAnyRow) {
    int handed = 0;
    auto count = [&](const ExcelSheetImport::Row&) { ++handed; };
    EXPECT_THROW(ExcelSheetImport::run(request(dir.filePath("none.xls")), count), SheetImportError);
    const QString path = write(catalogue(), "Sheet2");
    // The file exists, but it has no sheet1.
    EXPECT_THROW(ExcelSheetImport::run(request(path), count), SheetImportError);

    GridSnapshot noPrice = catalogue();
    // Renaming the price column's title leaves the requested "价格" column missing, and the error
    // must name it.
    noPrice.titles[5] = "售价";
    const QString path2 = write(noPrice);
    try {
        ExcelSheetImport::run(request(path2), count);
        FAIL() << "a missing column was accepted";
    } catch (const SheetImportError& e) {
        EXPECT_TRUE(e.text().contains("价格"));
    }
    EXPECT_EQ(handed, 0);
}

TEST_F(SheetFixture, AFailingRowStopsTheImportThere) {
    const QString path = write(catalogue());
    QStringList done;
    try {
        ExcelSheetImport::run(request(path), [&](const ExcelSheetImport::Row& row) {
            // The 衬衫 row is the sheet's fourth line: the title row, then 西服, then the skipped row.
            // That is why the error must say "第4行" and carry the DbError's text.
            if (row.value("物品名称") == "衬衫") throw DbError("refused");
            done << row.value("物品名称");
        });
        FAIL() << "the failing row was passed over";
    } catch (const SheetImportError& e) {
        EXPECT_TRUE(e.text().contains("第4行")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("refused"));
    }
    EXPECT_EQ(done, QStringList{"西服"});
}

}  // namespace
