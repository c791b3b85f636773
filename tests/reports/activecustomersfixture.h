#pragma once

#include <QDate>

#include "support/tempshop.h"

// Received items of March 2026 by hand, for the active customers: amounts below, at
// and above 50, a line of 3 × 10, cancelled lines, a member under two phone numbers,
// items on the first and last day and just outside, a walk-in without a card.
class ActiveCustomersShop : public TempShop {
  public:
    static inline const QDate kStart{2026, 3, 1};
    static inline const QDate kEnd{2026, 3, 31};

    ActiveCustomersShop();
    void item(const char* card, const char* name, const char* phone, double price, double pieces,
              const char* date, bool cancelled = false);
};
