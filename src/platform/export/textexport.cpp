/*
 * Turns a grid into tab-separated or comma-separated text. join writes the titles and then each
 * row, one CRLF-ended line each, through the field function of the kind, and prefixes kBom to the
 * UTF-8 bytes.
 */
#include "platform/export/textexport.h"

#include "platform/export/celltext.h"

namespace TextExport {

namespace {

const char kBom[] = "\xEF\xBB\xBF";

QString tabField(const QString& text) {
    QString t = text;
    // Tabs and line breaks become spaces, since the tab format has no quoting and such a character
    // would split a field or a line.
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QString csvField(const QString& text) {
    // A field is quoted only when it holds a comma, a quote or a line break, so a"b,c becomes
    // "a""b,c".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QByteArray join(const GridSnapshot& grid, QChar separator, QString (*field)(const QString&)) {
    QString out;
    auto line = [&](const QStringList& cells) {
        QStringList fields;
        for (const QString& c : cells) fields << field(c);
        out += fields.join(separator) + QLatin1String("\r\n");
    };
    line(grid.titles);
    for (const QVariantList& row : grid.rows) {
        QStringList cells;
        // Cells go through exportCellText, so doubles read as the grid formats them; titles are
        // written as they are.
        for (const QVariant& v : row) cells << exportCellText(v);
        line(cells);
    }
    return QByteArray(kBom) + out.toUtf8();
}

}  // namespace

QByteArray txt(const GridSnapshot& grid) { return join(grid, QLatin1Char('\t'), tabField); }
QByteArray csv(const GridSnapshot& grid) { return join(grid, QLatin1Char(','), csvField); }

}  // namespace TextExport
