/*
 * Maps the 1-based export kind numbers to the save dialog's filter entries and to file extensions.
 */
#include "platform/export/exportkind.h"

namespace ExportKind {

QString filterText() {
    return QStringLiteral("文本|*.TXT|CSV|*.CSV|HTLM|*.HTM|RTF|*.RTF|XLS|*.XLS");
}

QStringList nameFilters() {
    const QStringList parts = filterText().split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time, so "文本|*.TXT" becomes "文本 (*.TXT)"; an unpaired last part
    // would be dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i), parts.at(i + 1));
    return filters;
}

// 0, 6 or any other number outside 1…5 becomes Xls.
Kind fromIndex(int index) { return index >= Txt && index <= Xls ? static_cast<Kind>(index) : Xls; }

QString extension(int kind) {
    switch (fromIndex(kind)) {
        case Txt:
            return QStringLiteral("txt");
        case Csv:
            return QStringLiteral("csv");
        case Htm:
            return QStringLiteral("htm");
        case Rtf:
            return QStringLiteral("rtf");
        case Xls:
            break;
    }
    return QStringLiteral("xls");
}

QString withExtension(const QString& fileName, int kind) {
    const QString ext = extension(kind);
    // With kind 5, "report" becomes "report.xls" and "REPORT.XLS" stays as it is, while
    // "report.txt" becomes "report.txt.xls", since only the last three characters are compared.
    if (fileName.right(3).toUpper() == ext.toUpper()) return fileName;
    return fileName + QLatin1Char('.') + ext;
}

}  // namespace ExportKind
