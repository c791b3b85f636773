#pragma once

#include <QString>
#include <QVariantList>

#include "platform/db/sqlstatement.h"

// The statements behind the goods sale counter's panels: the goods picker by a part
// of the name, and the walk-in customers of earlier goods sales by a part of the
// name or phone. The code lookup is GoodsCatalogue::find, the member search
// MemberQuickSearch.
class SaleCounterSearches {
  public:
    // Neither statement has an ORDER BY.

    // Every goods row whose name holds the text as typed (not trimmed: a blank counts);
    // every goods row for an empty text.
    static SqlStatement goodsByName(const QString& text);
    // The distinct 会员姓名 and 备注2 (phone) pairs of 商品销售记录 whose name or phone
    // holds the trimmed text, whatever the customer type; every pair for an empty text.
    static SqlStatement walkIns(const QString& text);
};
