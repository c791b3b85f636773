#pragma once

#include <QDate>

#include "support/tempshop.h"

// Two salespeople's business by hand, around March 2026, beside rows without one:
// received lines (a 3 × 10 line, a cancelled one, lines outside March, lines with a
// NULL and an empty name), new-card deposits whose credit differs from the cash taken,
// other card credits (a refund under "无", a cash top-up without a salesperson) and
// goods lines.
class PerformanceShop : public TempShop {
  public:
    static inline const QDate kMarchFirst{2026, 3, 1};
    static inline const QDate kMarchLast{2026, 3, 31};

    PerformanceShop();

    void item(const char* date, const char* salesperson, double price, double pieces,
              bool cancelled = false);
    void credit(const char* date, const char* salesperson, double credited, double paid,
                bool newCard);
    void sale(const char* date, const char* salesperson, double pieces, double cost, double total,
              double net);
};
