#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/sqlstatement.h"

// The member file's rows: every member, or those whose chosen column contains the
// filter text, in the order of the issue date and the card number.
class MemberList {
  public:
    // The columns the filter may search, in the order the list offers them.
    static QStringList filterFields();
    static QStringList defaultOrder();

    // Both statements without ORDER BY: the grid adds the order.
    static SqlStatement all();
    // `text` as typed, not trimmed; matched anywhere in the column, "%" and "_" as
    // themselves. Throws std::invalid_argument for a column off the fixed list.
    static SqlStatement filtered(const QString& field, const QString& text);
};
