#pragma once

#include <QDate>
#include <QString>

#include "support/tempshop.h"

// A hand-made day of business (10 March 2026) with the days around it: two
// operators' journal rows of every category, card issues and recharges, members of
// two types and received items in every payment state. The expected figures in the
// tests are worked out by hand from these rows.
class ReportsShop : public TempShop {
  public:
    static inline const QDate kDay{2026, 3, 10};

    ReportsShop();

    void journal(double amount, const QVariant& category, const QDate& date, const QString& op);
    void recharge(const QDate& date, double received, bool newCard);
    void member(const QString& card, const QString& type, const QDate& issued);
    void item(const QDate& received, const QString& payment, const QString& cancelled, bool taken,
              const QString& customer, double pieces, double total);
};
