/*
 * Stores each job with its title, page and layout, and whether it was a preview.
 */
#include "platform/print/captureprintbackend.h"

#include "platform/print/printlayouter.h"

void CapturePrintBackend::record(const PrintDocument& document, bool previewed) {
    jobs.append({previewed, document.title(), document.page(), PrintLayouter::layout(document)});
}
