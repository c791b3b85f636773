/*
 * Picks the writer for an export kind and writes its bytes to disk through QSaveFile.
 */
#include "platform/export/exportfile.h"

#include <QSaveFile>
#include <stdexcept>

#include "platform/export/exportkind.h"
#include "platform/export/htmlexport.h"
#include "platform/export/rtfexport.h"
#include "platform/export/textexport.h"
#include "platform/export/xlsworkbook.h"

namespace ExportFile {

QByteArray contents(const GridSnapshot& grid, int kind) {
    // fromIndex maps any unknown number to Xls, so Xls and every out-of-range kind reach the
    // workbook writer after the switch.
    switch (ExportKind::fromIndex(kind)) {
        case ExportKind::Txt:
            return TextExport::txt(grid);
        case ExportKind::Csv:
            return TextExport::csv(grid);
        case ExportKind::Htm:
            return HtmlExport::htm(grid);
        case ExportKind::Rtf:
            return RtfExport::rtf(grid);
        case ExportKind::Xls:
            break;
    }
    return XlsWorkbook::file(grid);
}

void write(const QString& path, const GridSnapshot& grid, int kind) {
    const QByteArray bytes = contents(grid, kind);
    QSaveFile file(path);
    // A failed open, a short write or a failed commit each throws with the file's error text;
    // QSaveFile replaces an existing target only when commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("无法写入文件%1：%2").arg(path, file.errorString()).toStdString());
}

}  // namespace ExportFile
