#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "goods/stock/goodsrow.h"
#include "platform/db/sqlstatement.h"

class Connection;

// What the goods forms read of the catalogue: the stock list's search and its
// totals, a goods row by its code, and the texts the unit and remark boxes offer.
class GoodsCatalogue {
  public:
    // The stock list's statement for a search text: every goods row when the trimmed
    // text is empty, else those whose code, name or unit holds it. No ORDER BY: the
    // grid orders by name until a column title is clicked.
    using Search = SqlStatement;
    static Search search(const QString& text);
    static QString listOrder() { return QStringLiteral("商品名称"); }

    // What the listed stock is worth at cost and at sale price; a missing price or
    // quantity counts as 0.
    struct Totals {
        double cost = 0;
        double sale = 0;
    };
    static Totals totals(Connection& db, const Search& search);

    // The goods row with this code (compared as codes are keyed, without regard to
    // letter case), or nothing.
    static std::optional<GoodsRow> find(Connection& db, const QString& code);

    // The distinct units of the catalogue and remarks of the intake records, in order.
    static QStringList units(Connection& db);
    static QStringList intakeRemarks(Connection& db);
};
