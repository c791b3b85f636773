#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Connection;

// The books of a whole shop, checked with SQL: every member's balance equals its
// recharges less its card payments, its points equal its points ledger, each goods'
// stock equals its intake less its sales (a goods return deletes its sale row), every
// occupied tag holds an open item and every open item's tag is occupied, and the
// walk-in pairs count the items that carry them. A tag the receiving desk holds for a
// line not yet saved (状态1 only) is reserved, not occupied.
//
// A refund writes both a recharge row and a negative card payment row that reverses
// the original (说明 "撤单操作" or "商品销售删除操作"): the recharge row carries the
// money, so those reversal rows are left out of the sum.
//
// A shop seeded by hand (a test's fixture) may start with figures no journal explains,
// its opening balances: a Baseline taken after the seeding remembers each row's
// difference, and the check then reports only the rows whose difference moved since.
class ShopBooks {
  public:
    // Each broken row's difference, by rule and row ("rule|key").
    using Baseline = QHash<QString, double>;

    explicit ShopBooks(const Connection& db) : db_(db) {}

    // Every row out of balance now, with its difference.
    Baseline differences() const;
    // The rows whose difference moved since `baseline` (empty: every broken row), one
    // line each: the rule, the row and how far it is off. Empty when the books balance.
    QStringList broken(const Baseline& baseline = {}) const;

  private:
    const Connection& db_;
};
