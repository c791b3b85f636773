#pragma once

#include <QString>
#include <stdexcept>

// A document that could not be laid out, printed or written: reaches the caller as an
// error, so that a save printing inside its transaction rolls back.
class PrintError : public std::runtime_error {
  public:
    explicit PrintError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

  private:
    QString text_;
};
