#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "platform/print/printdocument.h"

struct TicketTemplate;

// A member voucher laid out as a list: its caption and the shop name as the title,
// one line of label and value each, and the ticket footer under a rule. The standard
// 120 mm layout keeps 5.5 mm on the left.
PrintDocument labelledVoucher(const TicketTemplate& ticket, const QString& caption,
                              const QString& shopName,
                              const QList<std::pair<QString, QString>>& lines,
                              const QString& footer);
