/*
 * Writes the grid as one HTML table, with a header row of titles and one row per grid row, CRLF
 * line ends, and UTF-8 bytes to match its meta charset.
 */
#include "platform/export/htmlexport.h"

#include "platform/export/celltext.h"

namespace HtmlExport {

QByteArray htm(const GridSnapshot& grid) {
    QString out = QStringLiteral(
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n<body>\r\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>");
    for (const QString& title : grid.titles)
        out += QLatin1String("<th>") + title.toHtmlEscaped() + QLatin1String("</th>");
    out += QLatin1String("</tr>\r\n");
    for (const QVariantList& row : grid.rows) {
        out += QLatin1String("<tr>");
        for (const QVariant& v : row) {
            // Only Double cells are right-aligned; titles and cells are both HTML-escaped, so a
            // title such as "A<B" shows as written.
            const bool number = v.typeId() == QMetaType::Double;
            out += number ? QLatin1String("<td align=\"right\">") : QLatin1String("<td>");
            out += exportCellText(v).toHtmlEscaped() + QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\r\n");
    }
    out += QLatin1String("</table>\r\n</body>\r\n</html>\r\n");
    return out.toUtf8();
}

}  // namespace HtmlExport
