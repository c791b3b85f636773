#pragma once

#include <QString>
#include <QVariant>

#include "goods/stock/intakeentry.h"
#include "support/tempshop.h"

// A shop for the goods tests: goods rows put in directly, and the rows read back.
struct GoodsShop : TempShop {
    GoodsShop();

    void addGoods(const QString& code, const QString& name, const QString& unit, double cost,
                  double sale, double quantity);
    // One column of the goods row with this code (exact match), invalid without one.
    QVariant goods(const QString& code, const QString& column);
    // One column of the last intake row.
    QVariant lastIntake(const QString& column);
    QString integrityCheck();

    // A complete intake entry on the shop's date.
    IntakeEntry entry(const QString& code, const QString& name, const QString& cost,
                      const QString& sale, const QString& quantity) const;
};
