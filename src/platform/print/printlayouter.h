#pragma once

#include "platform/print/printdocument.h"
#include "platform/print/printlayout.h"

// Lays a document out on its paper: on a roll, every band one after the other and
// the length from the content; on sheets, pages with the page header on top, rows
// kept whole, and the page footer at the bottom of each page. Throws PrintError when
// a bar code cannot be encoded.
class PrintLayouter {
  public:
    static PrintLayout layout(const PrintDocument& document);
};
