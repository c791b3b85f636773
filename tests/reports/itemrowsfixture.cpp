/*
 * Builds ItemRowsShop by inserting the twelve hand-made kItems rows into 收衣明细 with fixed ids.
 * Prices are derived from the totals, and the return fields are filled only for items with a
 * return date. It then makes photo folders P1 and P2, with a picture only under P1. listed() reads
 * a grid's ids and its 数量 and 总价格 footers after finishing any pending footer, and PrintTo lets
 * gtest print a Listed when a comparison fails.
 */
#include "reports/itemrowsfixture.h"

#include <QDir>
#include <QFile>
#include <ostream>

#include "platform/ui/footergrid.h"

namespace {

// An empty C string in card, returned or payCard marks the item as having none.
struct Item {
    int id;
    int order;
    const char* serial;
    const char* card;
    const char* name;
    const char* phone;
    const char* kind;
    const char* service;
    const char* itemName;
    double pieces;
    double total;
    const char* received;
    bool taken;
    const char* returned;
    const char* payment;
    const char* payCard;
    const char* cancelled;
};

// Fixed ids let tests name rows. Items 3 and 10 share order 12 and the name 李138 but differ in
// 撤单标志, and item 8's name holds ', _ and % for literal-match cases.
const Item kItems[] = {
    {1, 1, "0001-1", "K001", "张三", "13900000001", "会员", "干洗", "西服", 1, 30, "2024-02-20",
     true, "2024-03-05", "已付款", "K001", "否"},
    {2, 1, "0001-2", "K001", "张三", "13900000001", "会员", "水洗", "衬衫", 2, 16, "2024-02-20",
     false, "", "未付款", "", "否"},
    {3, 12, "0012-1", "", "李138", "13900000002", "散客", "干洗", "大衣", 1, 50, "2024-03-01", true,
     "2024-03-10", "已付款", "现金", "否"},
    {4, 123, "1380001", "", "王五", "13900000003", "散客", "水洗", "西服", 1, 12, "2024-03-15",
     false, "", "未付款", "", "否"},
    {5, 123, "0123-2", "K1380", "赵六", "13900000004", "会员", "干洗", "衬衫", 3, 24, "2024-03-15",
     false, "", "已付款", "K1380", "否"},
    {6, 1231, "1231-1", "", "钱七", "13812345678", "散客", "干洗", "西服", 1, 35, "2024-03-31",
     true, "2024-04-02", "已付款", "现金", "否"},
    {7, 20, "0020-1", "K002", "孙八", "13900000005", "会员", "水洗", "大衣", 1, 40, "2024-04-01",
     true, "2024-04-01", "未付款", "", "否"},
    {8, 21, "0021-1", "", "O'Neil_5%", "13900000006", "散客", "干洗", "大衣", 2, 90, "2024-01-10",
     true, "2024-01-20", "已付款", "现金", "否"},
    {9, 30, "0030-1", "K003", "周九", "13900000007", "会员", "干洗", "西服", 1, 28, "2024-02-28",
     false, "", "已付款", "现金", "否"},
    {10, 12, "0012-2", "", "李138", "13900000002", "散客", "水洗", "衬衫", 1, 8, "2024-03-01",
     false, "", "未付款", "", "是"},
    {11, 40, "0040-1", "K001", "张三", "13900000001", "会员", "干洗", "大衣", 1, 60, "2024-02-25",
     false, "", "已付款", "K001", "是"},
    {12, 41, "0041-1", "", "吴十", "13900000008", "散客", "水洗", "西服", 1, 15, "2024-03-20",
     false, "", "已付款", "现金", "是"},
};

// Non-empty text is converted from UTF-8; an empty text binds a default-constructed QString.
QVariant textOrNull(const char* text) {
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant(QString());
}

}  // namespace

ItemRowsShop::ItemRowsShop() {
    for (const Item& item : kItems) {
        // Only a non-empty return date fills 取衣日期, 取衣时间 '10:00:00' and 取衣经手人 '0001'; otherwise all
        // three are bound as NULL.
        const bool returned = *item.returned != '\0';
        // 价格 and 折前价格 are both total / pieces, so item 2 gives 16 / 2 = 8, and 折扣 is fixed at 10.
        // 撤单说明 is set only on 是 rows, 照片 is P1 or P2 only for items 1 and 2, and 衣架 is A7 only for
        // item 4.
        write(QStringLiteral(
                  "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", \"会员卡号\", "
                  "\"顾客姓名\", \"联系电话\", \"顾客类型\", \"服务项目\", \"服装类型\", \"数量\", "
                  "\"总价格\", \"价格\", \"折前价格\", \"折扣\", \"收衣日期\", \"收衣时间\", "
                  "\"收衣经手人\", \"取走\", \"取衣日期\", \"取衣时间\", \"取衣经手人\", "
                  "\"付款情况\", \"付款卡号\", \"撤单标志\", \"撤单说明\", \"照片\", \"衣架\") "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 10, ?, '09:00:00', '0001', ?, "
                  "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {item.id,
               item.order,
               QString::fromUtf8(item.serial),
               textOrNull(item.card),
               QString::fromUtf8(item.name),
               QString::fromUtf8(item.phone),
               QString::fromUtf8(item.kind),
               QString::fromUtf8(item.service),
               QString::fromUtf8(item.itemName),
               item.pieces,
               item.total,
               item.total / item.pieces,
               item.total / item.pieces,
               QString::fromUtf8(item.received),
               item.taken ? 1 : 0,
               returned ? QVariant(QString::fromUtf8(item.returned)) : QVariant(),
               returned ? QVariant(QStringLiteral("10:00:00")) : QVariant(),
               returned ? QVariant(QStringLiteral("0001")) : QVariant(),
               QString::fromUtf8(item.payment),
               textOrNull(item.payCard),
               QString::fromUtf8(item.cancelled),
               QString::fromUtf8(item.cancelled) == QStringLiteral("是")
                   ? QVariant(QStringLiteral("顾客取消"))
                   : QVariant(QString()),
               item.id == 1   ? QVariant(QStringLiteral("P1"))
               : item.id == 2 ? QVariant(QStringLiteral("P2"))
                              : QVariant(QString()),
               item.id == 4 ? QVariant(QStringLiteral("A7")) : QVariant(QString())});
    }
    // Both folders exist, but only P1 gets 1.jpg, so item 2 has a photo id with no picture.
    QDir().mkpath(paths.photoFolder() + QStringLiteral("/P1"));
    QDir().mkpath(paths.photoFolder() + QStringLiteral("/P2"));
    QFile photo(photoPath());
    photo.open(QIODevice::WriteOnly);
    // The four bytes are not an image; the tests check only which path is opened.
    photo.write("jpeg");
}

QString ItemRowsShop::photoPath() const {
    return paths.photoFolder() + QStringLiteral("/P1/1.jpg");
}

Listed listed(FooterGrid& grid, const QList<GridColumn>& columns) {
    // Done first, so footerText returns final totals rather than a pending blank.
    grid.finishFooter();
    Listed shown;
    for (int row = 0; row < grid.rowCount(); ++row)
        shown.ids << grid.value(row, QStringLiteral("id")).toInt();
    // pieces and total stay empty when columns lacks 数量 or 总价格, as when itemlist_test's ids()
    // passes no columns.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field == QStringLiteral("数量")) shown.pieces = grid.footerText(i);
        if (columns.at(i).field == QStringLiteral("总价格")) shown.total = grid.footerText(i);
    }
    return shown;
}

// gtest's printer hook for Listed, printing for example "ids { 1 2 } pieces 3 total 46".
void PrintTo(const Listed& shown, std::ostream* os) {
    *os << "ids {";
    for (int id : shown.ids) *os << ' ' << id;
    *os << " } pieces " << shown.pieces.toStdString() << " total " << shown.total.toStdString();
}
