#pragma once

#include <QString>

// An automatic notice ready to go: the member's phone and the complete message.
struct SmsNotice {
    QString phone;
    QString text;
};
