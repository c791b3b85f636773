#pragma once

#include <QString>
#include <QStringList>

#include "platform/print/printbackend.h"

// Writes every document, printed or previewed, to a numbered PDF file in a folder:
// for checking tickets on a machine without a printer.
class PdfPrintBackend final : public PrintBackend {
  public:
    explicit PdfPrintBackend(QString folder);
    void print(const PrintDocument& document) override;
    void preview(const PrintDocument& document) override;

    // The files written so far, in order.
    QStringList files() const { return files_; }

  private:
    void write(const PrintDocument& document);
    QString folder_;
    QStringList files_;
};
