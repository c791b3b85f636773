/*
 * Both print and preview write the document to the next numbered PDF in the folder and remember
 * its path.
 */
#include "platform/print/pdfprintbackend.h"

#include <QDir>

#include "platform/print/pdfwriter.h"
#include "platform/print/printlayouter.h"

PdfPrintBackend::PdfPrintBackend(QString folder) : folder_(std::move(folder)) {}

void PdfPrintBackend::print(const PrintDocument& document) { write(document); }

void PdfPrintBackend::preview(const PrintDocument& document) { write(document); }

void PdfPrintBackend::write(const PrintDocument& document) {
    // The number is one more than the count of files written so far, padded to three digits: the
    // first file is 001.pdf and the tenth is 010.pdf.
    const QString path = QDir(folder_).filePath(
        QStringLiteral("%1.pdf").arg(files_.size() + 1, 3, 10, QLatin1Char('0')));
    PdfWriter::write(PrintLayouter::layout(document), path);
    // The path is only recorded after the write returns, so a layout or write that throws does not
    // use up a number.
    files_.append(path);
}
