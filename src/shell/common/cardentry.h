#pragma once

#include <QString>
#include <functional>
#include <variant>

#include "shell/common/refusal.h"

// A form's card entry as its card field runs it (CardFieldLookup), handed in by the
// form: when the lookup runs, the card text written back into the field, and what the
// lookup answers. The members' card lookup makes one for each form's row
// (MemberCardLookup::entry); the field itself knows no member.
struct CardEntry {
    // A member was found; the entry handed it to the form.
    struct Found {};
    // The box to show, whether the field is emptied after it, and whether the card was
    // refused for having no member (an unknown or empty card) rather than for being
    // lost or taken.
    struct Refused {
        Refusal refusal;
        bool emptiesCard = false;
        bool missing = false;
    };
    // No member to show: an empty card the form skips, or a number free for card
    // issue; `focus` is the object name of the field to move to (empty: stay).
    struct Passed {
        QString focus;
    };
    using Answer = std::variant<Found, Refused, Passed>;

    bool onEnter = false;  // looks up on Enter in the field; otherwise on leaving it
    std::function<QString(const QString& typed)> cardText;
    std::function<Answer(const QString& card)> lookUp;
};
