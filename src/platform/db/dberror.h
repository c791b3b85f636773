#pragma once

#include <QString>
#include <stdexcept>

// A statement, transaction or connection the database refused; carries the
// database's own text, which the slot guard shows to the operator.
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

  private:
    QString text_;
};
