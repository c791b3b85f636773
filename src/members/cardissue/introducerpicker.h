#pragma once

#include <QList>
#include <QString>

#include "members/cards/cardholder.h"

// Chooses the introducer among the members who share the phone typed as introducer.
// Closing the choice without a pick takes the member the choice stands on, the first
// listed unless the operator moved.
class IntroducerPicker {
  public:
    virtual ~IntroducerPicker() = default;
    // The chosen member's card number; `candidates` are listed by card number.
    virtual QString pick(const QList<CardHolder>& candidates) = 0;
};
