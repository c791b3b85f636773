#pragma once

#include <QString>
#include <optional>

class Connection;

// The number a member holds now for a card number an old row carries (a paying card
// kept on an item, a card in the cash journal): the number itself while a member has
// it, else the replacement its loss row names, followed through later replacements.
class CurrentCard {
  public:
    explicit CurrentCard(Connection& db) : db_(db) {}

    // The member's 会员卡号, or nothing when the chain ends without a member. Where a
    // number was lost more than once, the latest loss row is followed first; a chain
    // that comes back to a number already seen ends there.
    std::optional<QString> of(const QString& card) const;

  private:
    Connection& db_;
};
