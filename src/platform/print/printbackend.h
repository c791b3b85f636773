#pragma once

#include "platform/print/printdocument.h"

// Where a finished document goes: straight to the printer, or into the modal preview
// from which the operator prints. Both return when the document is done and throw
// PrintError when it cannot be printed.
class PrintBackend {
  public:
    virtual ~PrintBackend() = default;
    virtual void print(const PrintDocument& document) = 0;
    virtual void preview(const PrintDocument& document) = 0;
};
