#pragma once

#include <QList>
#include <QString>
#include <ostream>

#include "platform/ui/gridcolumn.h"
#include "support/tempshop.h"

class FooterGrid;

// Twelve received items made by hand, each in a known state (ids 1 to 12):
//
//  id order serial   card  name       kind service item  pcs  total received   taken returned
//  payment card  cancelled
//   1    1  0001-1   K001  张三       会员 干洗    西服    1    30  2024-02-20  yes   2024-03-05
//   已付款 K001   否 2    1  0001-2   K001  张三       会员 水洗    衬衫    2    16  2024-02-20  no
//   未付款        否 3   12  0012-1         李138      散客 干洗    大衣    1    50  2024-03-01 yes
//   2024-03-10 已付款 现金   否 4  123  1380001        王五       散客 水洗    西服    1    12
//   2024-03-15  no               未付款        否 5  123  0123-2   K1380 赵六       会员 干洗 衬衫
//   3    24  2024-03-15  no               已付款 K1380  否 6 1231  1231-1         钱七       散客
//   干洗    西服    1    35  2024-03-31  yes   2024-04-02 已付款 现金   否 7   20  0020-1   K002
//   孙八       会员 水洗    大衣    1    40  2024-04-01  yes   2024-04-01 未付款        否 8   21
//   0021-1         O'Neil_5%  散客 干洗    大衣    2    90  2024-01-10  yes   2024-01-20 已付款
//   现金   否 9   30  0030-1   K003  周九       会员 干洗    西服    1    28  2024-02-28  no 已付款
//   现金   否
//  10   12  0012-2         李138      散客 水洗    衬衫    1     8  2024-03-01  no 未付款        是
//  11   40  0040-1   K001  张三       会员 干洗    大衣    1    60  2024-02-25  no 已付款 K001   是
//  12   41  0041-1         吴十       散客 水洗    西服    1    15  2024-03-20  no 已付款 现金   是
//
// Phones are 1390000000n except item 6's 13812345678; item 1 has a photo (folder
// "P1"), item 2 a photo id without a picture ("P2"). Item 4 has the tag "A7".
class ItemRowsShop : public TempShop {
  public:
    ItemRowsShop();
    // The photo item 1 shows.
    QString photoPath() const;
};

// The ids a grid lists, in its order, and its footer's Σ数量 and Σ总价格.
struct Listed {
    QList<int> ids;
    QString pieces;
    QString total;
    bool operator==(const Listed&) const = default;
};
Listed listed(FooterGrid& grid, const QList<GridColumn>& columns);
void PrintTo(const Listed& listed, std::ostream* os);
