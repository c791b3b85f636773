/*
 * Test fixture helpers that write goods sale lines, stock intake rows and member rows straight
 * into the shop database, and read back member columns. They skip the sale and intake screens. The
 * two add methods each run one INSERT and then return the table's largest id as the new row's id.
 */
#include "goods/salesrecordsfixture.h"

// Each stored line gets the number '0000000001' and the unit '个'. The two totals are computed here
// as price and cost times quantity, so a 10-priced line of 2 stores 20. The line's points text
// lands in the 备注1 column.
qint64 RecordsShop::addSale(const SaleLine& l) {
    write(QStringLiteral(
              "INSERT INTO \"商品销售记录\" (\"编号\", \"日期\", \"时间\", \"商品编号\", "
              "\"商品名称\", \"单位\", \"会员卡号\", \"会员姓名\", \"付款方式\", \"售价\", "
              "\"进价\", \"数量\", \"总售价\", \"总进价\", \"折扣\", \"折后金额\", \"备注1\", "
              "\"经手人\") VALUES ('0000000001', ?, ?, ?, ?, '个', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?)"),
          {l.date, l.time, l.code, l.name, l.card, l.customer, l.payer, l.price, l.cost, l.quantity,
           l.price * l.quantity, l.cost * l.quantity, l.discount, l.discounted, l.points, l.clerk});
    return db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"商品销售记录\"")).toLongLong();
}

// Stores a towel intake at cost 6 and price 10 by clerk '0001'. A quantity of 3 stores totals of
// 18 and 30.
qint64 RecordsShop::addIntake(const QString& code, double quantity, const QString& date) {
    write(QStringLiteral("INSERT INTO \"商品入库记录\" (\"商品编号\", \"商品名称\", \"数量\", "
                         "\"进价\", \"总进价\", \"售价\", \"总售价\", \"日期\", \"经手人\") "
                         "VALUES (?, '毛巾', ?, 6, ?, 10, ?, ?, '0001')"),
          {code, quantity, 6 * quantity, 10 * quantity, date});
    return db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"商品入库记录\"")).toLongLong();
}

void RecordsShop::addMember(const QString& card, const QString& name, double balance,
                            double points) {
    write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"卡内金额\", "
                         "\"积分\") VALUES (?, ?, ?, ?)"),
          {card, name, balance, points});
}

// The column name is spliced into the quoted identifier, and only the card is bound, so `column`
// must name a real 会员信息 column.
QVariant RecordsShop::member(const QString& card, const QString& column) {
    return db().scalar(
        QStringLiteral("SELECT \"%1\" FROM \"会员信息\" WHERE \"会员卡号\" = ?").arg(column),
        {card});
}
