/*
 * Makes SOAP 1.1 calls with string arguments named in0, in1 and so on, and one string result named
 * out. call checks the address, builds the envelope with requestBody and posts it once through
 * HttpPost. It then reads the reply with read: a fault wins over the HTTP status, and any other
 * non-2xx status is an error. resultOf then extracts out, or names why it cannot.
 */
#include "platform/soap/soapclient.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>

#include "platform/soap/httppost.h"
#include "platform/soap/soaperror.h"

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// What a reply envelope holds, as far as a caller cares.
struct Reading {
    // When a Fault has no faultstring, this is set to an empty text.
    std::optional<QString> fault;  // the fault's faultstring
    std::optional<QString> out;
    QString xmlError;
};

Reading read(const QByteArray& body) {
    Reading reading;
    QXmlStreamReader xml(body);
    bool inFault = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // A Fault ends at its end element, whatever that element's namespace.
        if (xml.isEndElement() && xml.name() == QLatin1String("Fault")) inFault = false;
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        // Only a Fault in the envelope namespace counts as a fault.
        if (name == QLatin1String("Fault") && xml.namespaceUri() == kEnvelopeNs) {
            inFault = true;
            reading.fault = QString();
        } else if (inFault && name == QLatin1String("faultstring")) {
            reading.fault = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (!inFault && name == QLatin1String("out") && !reading.out) {
            reading.out = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // An XML error matters only when neither a fault nor a result was read before it.
    if (xml.hasError()) reading.xmlError = xml.errorString();
    return reading;
}

QString faultText(const QString& faultString) {
    return QStringLiteral("Web服务报告错误：%1").arg(faultString.trimmed());
}

}  // namespace

// For operation "f" and arguments {"a", ""} the body holds f with an in0 of "a" and an empty in1,
// all inside Envelope and Body.
QByteArray SoapClient::requestBody(const QString& ns, const QString& operation,
                                   const QStringList& arguments) {
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    // With no namespace the operation and its arguments are written unqualified.
    if (!ns.isEmpty()) xml.writeNamespace(ns, QStringLiteral("ns"));
    xml.writeStartElement(ns, operation);
    for (qsizetype i = 0; i < arguments.size(); ++i)
        xml.writeTextElement(ns, QStringLiteral("in%1").arg(i), arguments.at(i));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return body;
}

QString SoapClient::resultOf(const QByteArray& body) {
    const Reading reading = read(body);
    if (reading.fault) throw SoapError(faultText(*reading.fault));
    if (reading.out) return *reading.out;
    // A result read before malformed XML is still returned, and only a reply without one reports
    // the XML error.
    if (!reading.xmlError.isEmpty())
        throw SoapError(QStringLiteral("Web服务的应答无法读取：%1").arg(reading.xmlError));
    throw SoapError(QStringLiteral("Web服务的应答中没有结果（out）！"));
}

QString SoapClient::call(const QString& operation, const QStringList& arguments) const {
    const QString where = endpoint_.address.toString();
    // The address check comes before any connection, so a missing address fails at once.
    if (endpoint_.address.isEmpty() || !endpoint_.address.isValid())
        throw SoapError(QStringLiteral("没有设置Web服务的地址，无法调用“%1”！").arg(operation));

    const HttpPost::Reply reply = HttpPost::send(
        endpoint_.address,
        {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
         {QByteArrayLiteral("SOAPAction"), QByteArrayLiteral("\"\"")}},
        requestBody(endpoint_.ns, operation, arguments), endpoint_.timeoutMs);

    // A fault comes with HTTP 500: its own text says more than the status does.
    const Reading reading = read(reply.body);
    // A fault is checked before the status, because faults arrive with HTTP 500.
    if (reading.fault) throw SoapError(faultText(*reading.fault));
    if (reply.status < 200 || reply.status > 299)
        throw SoapError(QStringLiteral("Web服务（%1）返回HTTP错误%2 %3")
                            .arg(where)
                            .arg(reply.status)
                            .arg(QString::fromLatin1(reply.reason)));
    // resultOf parses the body a second time to get out, or the reason it is missing.
    return resultOf(reply.body);
}
