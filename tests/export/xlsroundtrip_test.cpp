/*
 * Round-trip tests for the export writers. XLS files are read back with XlsSheet and compared cell
 * by cell, CSV and TXT output is parsed back into rows, and HTML and RTF output is searched for
 * expected fragments. asText turns a grid row into the strings a reader should see, formatting
 * doubles with DecimalText so that 25.0 compares as "25". Further tests cover very long strings
 * and many strings, rows spread over several sheets at the row limit, the column limit, and
 * reading a missing file, a missing sheet or a file that isn't a workbook.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/export/exportfile.h"
#include "platform/export/exportkind.h"
#include "platform/export/htmlexport.h"
#include "platform/export/rtfexport.h"
#include "platform/export/sheetimporterror.h"
#include "platform/export/textexport.h"
#include "platform/export/xlssheet.h"
#include "platform/export/xlsworkbook.h"
#include "platform/sys/decimaltext.h"

namespace {

// One cell holds a comma and double quotes, to exercise CSV quoting and HTML escaping. A null
// QString and 0.0 cover an empty cell and a zero.
GridSnapshot catalogueGrid() {
    GridSnapshot grid;
    grid.titles = {"服务项目", "物品名称", "价格（元）", "快捷编号", "是否享受折扣"};
    grid.rows = {{"干洗", "西服", 25.0, "1", "是"},
                 {"水洗", "衬衫, \"白\"", 34.8, "12", "否"},
                 {"皮具护理", QString(), 0.0, "A-3", "是"}};
    return grid;
}

// Double cells go through DecimalText::format, so 25.0 becomes "25" and 34.8 stays "34.8". Every
// other type uses QVariant::toString.
QStringList asText(const QVariantList& row) {
    QStringList cells;
    for (const QVariant& v : row)
        cells << (v.typeId() == QMetaType::Double ? DecimalText::format(v.toDouble())
                                                  : v.toString());
    return cells;
}

// Writes through XlsWorkbook::file with a chosen sheet name, unlike ExportFile::write, which the
// tests read back as "sheet1". A failed ASSERT here returns only from this helper.
void writeXls(const QString& path, const GridSnapshot& grid, const QString& sheet) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(XlsWorkbook::file(grid, sheet));
}

TEST(XlsWorkbook, ReadsBackWithTheSameCells) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.xls");
    const GridSnapshot grid = catalogueGrid();
    ExportFile::write(path, grid, ExportKind::Xls);

    const XlsSheet sheet = XlsSheet::read(path, "sheet1");
    EXPECT_EQ(sheet.titles, grid.titles);
    ASSERT_EQ(sheet.rows.size(), grid.rows.size());
    for (qsizetype r = 0; r < grid.rows.size(); ++r)
        EXPECT_EQ(sheet.rows.at(r), asText(grid.rows.at(r)));
}

TEST(XlsWorkbook, KeepsLongTextsAndManyStringsAcrossRecordBoundaries) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xls");
    GridSnapshot grid;
    grid.titles = {"编号", "名称"};
    // 4900 UTF-16 units, which is 9800 bytes, so the string can't fit one record.
    const QString longText = QString("洗衣店皮具美容").repeated(700);  // > 8224 bytes as UTF-16
    grid.rows << QVariantList{1.0, longText};
    for (int i = 0; i < 3000; ++i) grid.rows << QVariantList{double(i), QString("物品%1号").arg(i)};
    writeXls(path, grid, "Sheet1");

    // The sheet was written as "Sheet1" and is found as "SHEET1", so the sheet lookup ignores
    // case.
    const XlsSheet sheet = XlsSheet::read(path, "SHEET1");
    ASSERT_EQ(sheet.rows.size(), grid.rows.size());
    EXPECT_EQ(sheet.rows.at(0).at(1), longText);
    // Row 0 holds the long text, so sheet row 2999 is the loop row with i = 2998.
    EXPECT_EQ(sheet.rows.at(2999).at(1), QString("物品2998号"));
    EXPECT_EQ(sheet.rows.at(2999).at(0), QString("2998"));
}

// More rows than an Excel 97-2003 sheet holds go on further sheets, each under the
// titles; one sheet's worth stays on one sheet.
TEST(XlsWorkbook, WritesEveryRowOverAsManySheetsAsItFills) {
    // One row of every sheet holds the titles, so each sheet takes kMaxRows - 1 data rows.
    const qsizetype perSheet = XlsWorkbook::kMaxRows - 1;
    // The first case fills exactly one sheet. The second needs three sheets: two full ones and one
    // holding the last 10 rows.
    for (const qsizetype rows : {perSheet, 2 * perSheet + 10}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("many.xls");
        GridSnapshot grid;
        grid.titles = {"编号", "名称"};
        for (qsizetype i = 0; i < rows; ++i)
            grid.rows << QVariantList{double(i), QStringLiteral("物品%1").arg(i % 100)};
        ExportFile::write(path, grid, ExportKind::Xls);

        qsizetype read = 0;
        // Sheets are read in order by the names from sheetNameAt until every row is accounted for,
        // and each must repeat the titles.
        for (int sheetIndex = 0; read < rows; ++sheetIndex) {
            const XlsSheet sheet =
                XlsSheet::read(path, XlsWorkbook::sheetNameAt("Sheet1", sheetIndex));
            EXPECT_EQ(sheet.titles, grid.titles);
            ASSERT_EQ(sheet.rows.size(), std::min(perSheet, rows - read));
            EXPECT_EQ(sheet.rows.first(), asText(grid.rows.at(read)));
            EXPECT_EQ(sheet.rows.last(), asText(grid.rows.at(read + sheet.rows.size() - 1)));
            read += sheet.rows.size();
        }
        EXPECT_EQ(read, rows);
        // The index just past the last sheet is rows / perSheet rounded up. For rows = perSheet
        // that is 1, and reading that sheet must fail.
        EXPECT_THROW(XlsSheet::read(path, XlsWorkbook::sheetNameAt(
                                              "Sheet1", int((rows + perSheet - 1) / perSheet))),
                     SheetImportError);
    }
    EXPECT_EQ(XlsWorkbook::sheetNameAt("Sheet1", 1), QStringLiteral("Sheet1 (2)"));
}

// More columns than a sheet holds: refused in Chinese before anything is written.
TEST(XlsWorkbook, RefusesMoreColumnsThanASheetHolds) {
    GridSnapshot grid;
    // The loop runs to c <= kMaxColumns, so the grid has one column more than allowed.
    for (int c = 0; c <= XlsWorkbook::kMaxColumns; ++c) grid.titles << QString::number(c);
    try {
        XlsWorkbook::workbookStream(grid, "Sheet1");
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Excel 97-2003 的工作表最多只有 256 列")));
    }
}

// A missing file, a sheet name not in the workbook, and plain text saved as .xls each raise
// SheetImportError.
TEST(XlsSheet, RefusesAMissingFileOrSheet) {
    QTemporaryDir dir;
    EXPECT_THROW(XlsSheet::read(dir.filePath("none.xls"), "sheet1"), SheetImportError);
    const QString path = dir.filePath("one.xls");
    writeXls(path, catalogueGrid(), "服务项目");
    EXPECT_THROW(XlsSheet::read(path, "sheet1"), SheetImportError);
    EXPECT_NO_THROW(XlsSheet::read(path, "服务项目"));
    QFile text(dir.filePath("text.xls"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    EXPECT_THROW(XlsSheet::read(text.fileName(), "sheet1"), SheetImportError);
}

// A small CSV reader: quoted fields with doubled quotes.
QList<QStringList> parseCsv(const QString& text) {
    // Fields end at a comma and rows end at '\n', and '\r' is dropped. A row counts only when its
    // newline is seen, so the text must end with one. Inside quotes, a doubled quote yields one
    // quote.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"')
            quoted = true;
        else if (c == ',')
            row << field, field.clear();
        else if (c == '\r')
            continue;
        else if (c == '\n')
            row << field, field.clear(), rows << row, row.clear();
        else
            field += c;
    }
    return rows;
}

QString decodeRtf(const QByteArray& rtf) {
    QString out = QString::fromLatin1(rtf);
    static const QRegularExpression unicode(R"(\\u(-?\d+)\?)");
    QString decoded;
    qsizetype last = 0;
    auto it = unicode.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        decoded += out.mid(last, m.capturedStart() - last);
        decoded += QChar(static_cast<ushort>(m.captured(1).toInt()));
        last = m.capturedEnd();
    }
    return decoded + out.mid(last);
}

TEST(TextExports, KeepEveryCellAndTheChineseText) {
    const GridSnapshot grid = catalogueGrid();
    QList<QStringList> expected{grid.titles};
    for (const QVariantList& row : grid.rows) expected << asText(row);

    const QByteArray csv = TextExport::csv(grid);
    // CSV output starts with a UTF-8 byte order mark, which is skipped before parsing.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(parseCsv(QString::fromUtf8(csv.mid(3))), expected);

    // TXT output also skips three leading bytes. It is read as tab-separated cells on CRLF lines,
    // and empty lines are dropped.
    const QString txt = QString::fromUtf8(TextExport::txt(grid).mid(3));
    QList<QStringList> txtRows;
    for (const QString& line : txt.split("\r\n", Qt::SkipEmptyParts)) txtRows << line.split('\t');
    EXPECT_EQ(txtRows, expected);

    const QString htm = QString::fromUtf8(HtmlExport::htm(grid));
    EXPECT_TRUE(htm.contains("<th>是否享受折扣</th>"));
    EXPECT_TRUE(htm.contains("<td>衬衫, &quot;白&quot;</td>"));
    // Number cells are right-aligned in the HTML table.
    EXPECT_TRUE(htm.contains("<td align=\"right\">34.8</td>"));

    const QByteArray rtf = RtfExport::rtf(grid);
    // Every RTF byte must be below 0x80; other characters exist only as escapes.
    for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    const QString rtfText = decodeRtf(rtf);
    EXPECT_TRUE(rtfText.contains("\\pard\\intbl 皮具护理\\cell"));
    EXPECT_TRUE(rtfText.contains("\\pard\\intbl 34.8\\cell"));
    // Braces and backslashes each gain a leading backslash.
    EXPECT_EQ(RtfExport::escape("a{b}\\"), QByteArray("a\\{b\\}\\\\"));
}

}  // namespace
