#pragma once

#include "platform/print/printbackend.h"

class QWidget;

// The system's default printer (CUPS through Qt PrintSupport) without a print dialog,
// and the modal preview window from which the operator prints.
class SystemPrintBackend final : public PrintBackend {
  public:
    explicit SystemPrintBackend(QWidget* previewParent = nullptr);
    void print(const PrintDocument& document) override;
    void preview(const PrintDocument& document) override;

    void setPreviewParent(QWidget* parent) { parent_ = parent; }

  private:
    QWidget* parent_;
};
