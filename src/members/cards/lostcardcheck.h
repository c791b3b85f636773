#pragma once

#include <QString>
#include <optional>

#include "shell/common/refusal.h"

class Connection;

// The refusal of a card number that stands as 旧卡号 in 挂失记录: a card once reported
// lost is refused by every card entry until its loss row is deleted, even when no
// member has that number any more.
class LostCardCheck {
  public:
    // The three wordings the forms show.
    enum class Wording {
        Short,  // "…不能使用!": recharge, card passwords, points, the saves' re-checks
        ShortFullWidth,  // "…不能使用！": card issue
        ReuseHint,       // the long text that says how to reuse the number: the desks' card entry
    };

    explicit LostCardCheck(Connection& db) : db_(db) {}

    bool isLost(const QString& card) const;
    // The refusal when `card` was reported lost: caption "提示", error icon, the focus
    // on `focus`.
    std::optional<Refusal> check(const QString& card, Wording wording,
                                 const QString& focus = {}) const;

    static QString text(Wording wording);
    static Refusal refusal(Wording wording, const QString& focus = {});

  private:
    Connection& db_;
};
