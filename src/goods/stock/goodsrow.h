#pragma once

#include <QString>

// One goods row of the catalogue as read: code (also the bar code), name, unit,
// current prices and the stock.
struct GoodsRow {
    qint64 id = 0;
    QString code;
    QString name;
    QString unit;
    double costPrice = 0;
    double salePrice = 0;
    double quantity = 0;
};
