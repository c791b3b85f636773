#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/soap/soapendpoint.h"

// Calls one operation of a SOAP 1.1 document/literal web service whose parameters
// (in0, in1, …) and result (out) are strings. The call blocks: it waits in a local
// event loop that takes no user input, for at most the endpoint's timeout. Each call
// posts its request once: a connection lost before the reply is a failure, never a
// second request.
class SoapClient {
  public:
    explicit SoapClient(SoapEndpoint endpoint) : endpoint_(std::move(endpoint)) {}

    // The text of the result `out`; throws SoapError when there is none.
    QString call(const QString& operation, const QStringList& arguments) const;

    // The request envelope: the operation's element in the namespace, holding
    // in0, in1, … in order (empty ones too).
    static QByteArray requestBody(const QString& ns, const QString& operation,
                                  const QStringList& arguments);
    // The result of a reply envelope; throws SoapError for a fault or a missing result.
    static QString resultOf(const QByteArray& body);

  private:
    SoapEndpoint endpoint_;
};
