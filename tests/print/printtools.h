#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/print/printdocument.h"

// The poppler and zbar command-line tools the print tests read PDF files back with,
// and the sample documents they print.
namespace PrintTools {

// Standard output of a tool, or nullopt when it is missing or failed.
std::optional<QString> run(const QString& program, const QStringList& arguments);
bool available(const QString& program);

QString pdfText(const QString& pdf);
// Page size in millimetres of the given page (1-based).
QSizeF pdfPageSizeMm(const QString& pdf, int page = 1);
int pdfPageCount(const QString& pdf);
// Renders the first page at the resolution and returns the PNG's path.
QString pdfToPng(const QString& pdf, int dpi);
// Bar code payloads zbarimg finds in an image.
QStringList decodeBarcodes(const QString& image);

// A receipt-like ticket: title, head with a bar code, rows with a sub-line, totals
// and foot.
PrintDocument sampleTicket(const PageGeometry& page, int rowCount);

}  // namespace PrintTools
