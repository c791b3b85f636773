#pragma once

#include <QList>
#include <QString>
#include <variant>

#include "members/sms/smsmemberrow.h"
#include "shell/common/refusal.h"

class Connection;

// The members the group send and the low-balance reminder offer, in card-number order.
class SmsMemberList {
  public:
    static QList<SmsMemberRow> all(Connection& db);
    // Members whose balance is at or below `threshold` yuan.
    static QList<SmsMemberRow> atOrBelow(Connection& db, double threshold);

    // The reminder's threshold as the dialog hands it over: blank reads as 0, and a
    // text that is not a number or an amount beyond the money limit is refused.
    static std::variant<double, Refusal> threshold(const QString& text);
};
