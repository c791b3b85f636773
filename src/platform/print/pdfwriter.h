#pragma once

#include <QString>

#include "platform/print/printlayout.h"

// Writes a laid-out document as a PDF file, one PDF page per page, each of the page's
// own size. Throws PrintError when the file cannot be written.
class PdfWriter {
  public:
    static void write(const PrintLayout& layout, const QString& path);
};
