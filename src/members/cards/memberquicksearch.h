#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "members/cards/cardholder.h"
#include "platform/db/sqlstatement.h"

class Connection;

// The search over members as the operator types: every member whose card number,
// name or phone contains the trimmed text (no order; an empty text lists everyone).
class MemberQuickSearch {
  public:
    // For a list window's grid (BoundQueryModel, FooterGrid): a SELECT * over 会员信息
    // without ORDER BY.
    static SqlStatement statement(const QString& text);

    explicit MemberQuickSearch(Connection& db) : db_(db) {}
    QList<CardHolder> find(const QString& text) const;

  private:
    Connection& db_;
};
