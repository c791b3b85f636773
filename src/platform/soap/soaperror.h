#pragma once

#include <QString>
#include <stdexcept>

// A web service call that did not bring back a result: no address, no connection, no
// reply in time, an HTTP error, a SOAP fault or a reply without its result. Carries a
// text for the operator.
class SoapError : public std::runtime_error {
  public:
    explicit SoapError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

  private:
    QString text_;
};
