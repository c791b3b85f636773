/*
 * Builds an RTF document with one table: a row of titles and one row per grid row, each column of
 * fixed width. All cell text passes through escape, so the output is ASCII only.
 */
#include "platform/export/rtfexport.h"

#include "platform/export/celltext.h"

namespace RtfExport {

QByteArray escape(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Backslash and braces are RTF control characters, so each gets a backslash before it.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0x80) {
            // \uN takes a signed 16-bit number; "?" is the fallback for old readers.
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return out;
}

namespace {

QByteArray tableRow(const QStringList& cells, int columns) {
    QByteArray row = "\\trowd\\trgaph108";
    // \cellx gives each cell's right edge in twips, so columns end at 1800, 3600, 5400 and so on.
    for (int i = 1; i <= columns; ++i) row += "\\cellx" + QByteArray::number(i * 1800);
    row += '\n';
    for (int i = 0; i < columns; ++i)
        row += "\\pard\\intbl " + escape(i < cells.size() ? cells.at(i) : QString()) + "\\cell\n";
    row += "\\row\n";
    return row;
}

}  // namespace

QByteArray rtf(const GridSnapshot& grid) {
    const int columns = static_cast<int>(grid.titles.size());
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset134 "
        "SimSun;}}\n\\f0\\fs20\n";
    // With no titles no table is written, not even for the rows, and the document holds only an
    // empty paragraph.
    if (columns > 0) {
        out += tableRow(grid.titles, columns);
        for (const QVariantList& row : grid.rows) {
            QStringList cells;
            for (const QVariant& v : row) cells << exportCellText(v);
            out += tableRow(cells, columns);
        }
    }
    out += "\\pard\\par\n}\n";
    return out;
}

}  // namespace RtfExport
