#pragma once

#include <QString>
#include <QUrl>

// Where a web service is and how long a call may take.
struct SoapEndpoint {
    QUrl address;  // the service address the request is posted to
    QString ns;    // the operations' XML namespace; empty for none
    int timeoutMs = 5000;
};
