#pragma once

#include <QString>
#include <stdexcept>

// A sheet that cannot be imported (missing file, sheet or column, or a row the
// caller refused); carries the text shown to the operator.
class SheetImportError : public std::runtime_error {
  public:
    explicit SheetImportError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

  private:
    QString text_;
};
