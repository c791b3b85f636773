#pragma once

#include <QList>

#include "platform/print/printbackend.h"
#include "platform/print/printlayout.h"

// Records every document sent to it, laid out as it would print, instead of
// printing: for tests, which must never reach a real printer.
class CapturePrintBackend final : public PrintBackend {
  public:
    struct Job {
        bool previewed = false;
        QString title;
        PageGeometry page;
        PrintLayout layout;
    };

    void print(const PrintDocument& document) override { record(document, false); }
    void preview(const PrintDocument& document) override { record(document, true); }

    QList<Job> jobs;

  private:
    void record(const PrintDocument& document, bool previewed);
};
