#pragma once

class ProgramSettings;
struct Context;

// The member-card payment rules: whether a payment asks for the card password and
// whether a card may be overdrawn.
struct CardRules {
    bool passwordRequired = true;
    bool overdraftAllowed = false;

    static CardRules load(const ProgramSettings& settings);
    // Writes both keys and says how it went; true when saved.
    bool save(Context& context) const;
};
