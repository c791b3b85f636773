#pragma once

#include <QString>
#include <functional>
#include <variant>

#include "members/cards/cardholder.h"
#include "members/cards/lostcardcheck.h"
#include "shell/common/cardentry.h"
#include "shell/common/refusal.h"

class Connection;

// The card entry every form with a card field repeats: the card text (trimmed where
// the form trims it), the lost-card refusal in the form's wording, then the member
// row, or the form's not-found text. Each form's differences are one row of a table,
// so a desk asks lookup(form, text) and shows what comes back.
class MemberCardLookup {
  public:
    // The forms with a card entry, by class.
    enum class Form {
        Tchongzhi,          // recharge
        Tkamimaxiugai,      // card password change
        Tzhaohuimima,       // card password recovery
        Tdangejifen,        // points gift to one member
        Tduihuan,           // points redemption
        Tshouyi,            // receiving desk
        Tquyi,              // return desk's payment panel
        Tqiankuanjiezhang,  // debt settlement
        Tpeijianxiaoshou,   // goods sale
        Txinkafafang,       // card issue: the number must be free
    };

    // When the form looks up: on leaving the card field, or on Enter in it.
    enum class Trigger { Leave, Enter };
    // What an empty card (after trimming) does: the not-found refusal, or nothing
    // (no lookup, no message; the focus moves to `emptyFocus` when the form names one).
    enum class EmptyCard { Missing, Skip };

    struct Rule {
        Form form;
        Trigger trigger;
        bool trims;  // the password recovery uses the card as typed
        LostCardCheck::Wording lost;
        QString missing;  // not-found text; empty for card issue, which wants no member
        QString taken;    // card issue only: the text for a number a member has
        EmptyCard empty;
        QString cardField;            // object name of the card field, focused after a refusal
        QString emptyFocus;           // recharge: an empty card moves on to the phone
        QString freeFocus;            // card issue: a free number moves on to the name
        bool emptiesCardWhenMissing;  // the points forms and the payment panels keep it
    };

    // The entry goes on without a member row: an empty card the form skips, or a
    // number free for card issue. `focus` is the field to move to (empty: leave the
    // focus where the operator put it).
    struct NoMember {
        QString focus;
    };

    // A refused card: the box, and whether it was refused for having no member (an
    // unknown or empty card) rather than for being lost or taken.
    struct Refused : Refusal {
        bool missing = false;
    };

    using Outcome = std::variant<CardHolder, Refused, NoMember>;

    explicit MemberCardLookup(Connection& db) : db_(db) {}

    Outcome lookup(Form form, const QString& text) const;
    // The card entry a form hands its card field (CardFieldLookup): the form's trigger
    // and card text, and this lookup, which hands a member it finds to `found`.
    CardEntry entry(Form form, std::function<void(const CardHolder&)> found = {}) const;

    static const Rule& rule(Form form);
    // The card text as the form writes it back into its field before the lookup.
    static QString cardText(Form form, const QString& text);
    // Whether the form empties its card field after `refused` (lost and taken cards
    // always; a missing card as the form's row says).
    static bool emptiesCard(Form form, const Refused& refused);

  private:
    Connection& db_;
};
