#include "platform/db/schema.h"

#include <QSqlQuery>
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/itemtextindex.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/tx.h"
#include "platform/db/walkinpairs.h"

namespace {

enum class Kind {
    Key,      // INTEGER PRIMARY KEY: AutoNumber, or a row key the program assigns
    Text,     // free text
    TextKey,  // a code or name compared without regard to case
    Number,   // decimal amount, discount, points
    Integer,  // whole numbers
    YesNo,    // 0/1, never null
    Date,     // "yyyy-MM-dd"
    Time,     // "HH:mm:ss"
};

struct Column {
    QString name;
    Kind kind;
};

struct Table {
    QString name;
    std::vector<Column> columns;
};

QString columnSql(const Column& c) {
    const QString n = quoteIdentifier(c.name);
    switch (c.kind) {
        case Kind::Key:
            return n + QLatin1String(" INTEGER PRIMARY KEY");
        case Kind::Text:
            return n + QLatin1String(" TEXT");
        case Kind::TextKey:
            return n + QLatin1String(" TEXT COLLATE NOCASE");
        case Kind::Number:
            return n + QLatin1String(" REAL");
        case Kind::Integer:
            return n + QLatin1String(" INTEGER");
        case Kind::YesNo:
            return n + QLatin1String(" INTEGER NOT NULL DEFAULT 0");
        case Kind::Date:
            return n + QLatin1String(" TEXT");
        case Kind::Time:
            return n + QLatin1String(" TEXT");
    }
    return n;
}

std::vector<Column> operatorColumns() {
    std::vector<Column> cols = {
        {"id", Kind::Key}, {"操作员", Kind::TextKey}, {"姓名", Kind::Text}, {"密码", Kind::Text}};
    for (int right = 1; right <= 40; ++right) cols.push_back({QString::number(right), Kind::YesNo});
    return cols;
}

std::vector<Column> smsColumns() {
    std::vector<Column> cols = {
        {"id", Kind::Key},        {"用户帐户", Kind::Text}, {"用户密码", Kind::Text},
        {"签名", Kind::Text},     {"充值发", Kind::YesNo},  {"充值短信", Kind::Text},
        {"消费发", Kind::YesNo},  {"消费短信", Kind::Text}, {"生日发", Kind::YesNo},
        {"生日短信", Kind::Text}, {"欠费发", Kind::YesNo},  {"欠费短信", Kind::Text}};
    for (int i = 1; i <= 5; ++i) cols.push_back({QStringLiteral("备发%1").arg(i), Kind::YesNo});
    for (int i = 1; i <= 5; ++i) cols.push_back({QStringLiteral("短信%1").arg(i), Kind::Text});
    return cols;
}

std::vector<Column> catalogue(const QString& name) {
    return {{"id", Kind::Key}, {name, Kind::TextKey}, {"拼音", Kind::TextKey}};
}

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        // Master data
        {"操作员", operatorColumns()},
        {"业务员", {{"id", Kind::Key}, {"业务员", Kind::TextKey}}},
        {"服务项目", {{"id", Kind::Key}, {"服务项目", Kind::TextKey}, {"项目拼音", Kind::TextKey}}},
        {"服装类型",
         {{"id", Kind::Key},
          {"服装类型", Kind::TextKey},
          {"服务项目", Kind::TextKey},
          {"价格", Kind::Number},
          {"编号", Kind::TextKey},
          {"享受折扣", Kind::YesNo},
          {"类型拼音", Kind::TextKey},
          {"项目拼音", Kind::TextKey}}},
        {"服装颜色", catalogue("服装颜色")},
        {"品牌", catalogue("品牌")},
        {"附件", catalogue("附件")},
        {"瑕疵", catalogue("瑕疵")},
        {"鞋牌",
         {{"id", Kind::Key},
          {"鞋牌", Kind::TextKey},
          {"状态1", Kind::YesNo},
          {"状态2", Kind::YesNo}}},
        {"价格", {{"id", Kind::Key}}},
        {"会员类型", {{"id", Kind::Key}, {"会员类型", Kind::TextKey}, {"折扣", Kind::Number}}},
        // One-row settings
        {"小票",
         {{"id", Kind::Key}, {"店铺", Kind::Text}, {"票尾", Kind::Text}, {"日期", Kind::Date}}},
        {"短信设置", smsColumns()},
        {"会员参数",
         {{"id", Kind::Key},
          {"积分比例", Kind::Number},
          {"贡献积分", Kind::Number},
          {"方式", Kind::Integer}}},
        // Members and stored value
        {"会员信息",
         {{"id", Kind::Key},
          {"会员卡号", Kind::TextKey},
          {"会员姓名", Kind::Text},
          {"身份证号", Kind::Text},
          {"联系电话", Kind::Text},
          {"地址", Kind::Text},
          {"会员类型", Kind::TextKey},
          {"折扣", Kind::Number},
          {"起用日期", Kind::Date},
          {"卡内金额", Kind::Number},
          {"积分", Kind::Number},
          {"密码", Kind::Text},
          {"介绍人", Kind::TextKey}}},
        {"充值记录",
         {{"id", Kind::Key},
          {"会员卡号", Kind::TextKey},
          {"姓名", Kind::Text},
          {"日期", Kind::Date},
          {"时间", Kind::Time},
          {"充值金额", Kind::Number},
          {"实收金额", Kind::Number},
          {"经手人", Kind::TextKey},
          {"业务员", Kind::TextKey},
          {"备注", Kind::Text},
          {"新卡", Kind::YesNo}}},
        {"会员刷卡记录",
         {{"id", Kind::Key},
          {"说明", Kind::Text},
          {"收衣单号", Kind::Text},
          {"会员卡号", Kind::TextKey},
          {"会员姓名", Kind::Text},
          {"总金额", Kind::Number},
          {"收衣日期", Kind::Date},
          {"收衣时间", Kind::Time},
          {"收衣经手人", Kind::TextKey}}},
        {"流水记录",
         {{"id", Kind::Key},
          {"会员卡号", Kind::TextKey},
          {"会员姓名", Kind::Text},
          {"增减积分", Kind::Number},
          {"增减原因", Kind::Text},
          {"备注", Kind::Text},
          {"日期", Kind::Date},
          {"时间", Kind::Time},
          {"经手人", Kind::TextKey},
          {"兑换礼品", Kind::Text},
          {"返现金", Kind::Number}}},
        {"挂失记录",
         {{"id", Kind::Key},
          {"旧卡号", Kind::TextKey},
          {"新卡号", Kind::TextKey},
          {"会员姓名", Kind::Text},
          {"原有金额", Kind::Number},
          {"日期", Kind::Date},
          {"时间", Kind::Time},
          {"经手人", Kind::TextKey}}},
        // Garment orders
        {"收衣单", {{"id", Kind::Key}, {"收衣单号", Kind::Integer}, {"收衣经手人", Kind::TextKey}}},
        {"收衣明细",
         {{"id", Kind::Key},
          {"收衣单号", Kind::Integer},
          {"流水号", Kind::Text},
          {"打印序号", Kind::Integer},
          {"打印", Kind::Text},
          {"会员卡号", Kind::TextKey},
          {"顾客姓名", Kind::Text},
          {"联系电话", Kind::Text},
          {"顾客类型", Kind::Text},
          {"服务项目", Kind::TextKey},
          {"服装类型", Kind::TextKey},
          {"品牌", Kind::Text},
          {"服装颜色", Kind::Text},
          {"附件", Kind::Text},
          {"备注", Kind::Text},
          {"价格", Kind::Number},
          {"折前价格", Kind::Number},
          {"折扣", Kind::Number},
          {"数量", Kind::Number},
          {"总折前价格", Kind::Number},
          {"总价格", Kind::Number},
          {"优惠", Kind::Number},
          {"衣架", Kind::TextKey},
          {"照片", Kind::Text},
          {"业务员", Kind::TextKey},
          {"收衣日期", Kind::Date},
          {"收衣时间", Kind::Time},
          {"收衣经手人", Kind::TextKey},
          {"预计取衣时间", Kind::Date},
          {"取走", Kind::YesNo},
          {"取衣日期", Kind::Date},
          {"取衣时间", Kind::Time},
          {"取衣经手人", Kind::TextKey},
          {"付款情况", Kind::Text},
          {"付款卡号", Kind::TextKey},
          {"付款姓名", Kind::Text},
          {"撤单标志", Kind::Text},
          {"撤单说明", Kind::Text},
          {"备注1", Kind::Text},
          {"备注2", Kind::Text},
          {"备注3", Kind::Text},
          {"备注4", Kind::Text},
          {"备注5", Kind::Text},
          {"转出打印", Kind::Text},
          {"转出打印序号", Kind::Integer}}},
        // Money
        {"收款记录",
         {{"id", Kind::Key},
          {"金额", Kind::Number},
          {"类别", Kind::Text},
          {"卡号", Kind::TextKey},
          {"姓名", Kind::Text},
          {"优惠", Kind::Number},
          {"日期", Kind::Date},
          {"时间", Kind::Time},
          {"经手人", Kind::TextKey}}},
        {"日常支出记录",
         {{"id", Kind::Key},
          {"支出金额", Kind::Number},
          {"提款人", Kind::Text},
          {"经手人", Kind::Text},
          {"支出说明", Kind::Text},
          {"日期", Kind::Date},
          {"时间", Kind::Time}}},
        // Retail goods
        {"商品管理",
         {{"id", Kind::Key},
          {"商品编号", Kind::TextKey},
          {"商品名称", Kind::Text},
          {"单位", Kind::Text},
          {"进价", Kind::Number},
          {"售价", Kind::Number},
          {"数量", Kind::Number}}},
        {"商品入库记录",
         {{"id", Kind::Key},
          {"商品编号", Kind::TextKey},
          {"商品名称", Kind::Text},
          {"单位", Kind::Text},
          {"进价", Kind::Number},
          {"售价", Kind::Number},
          {"数量", Kind::Number},
          {"总进价", Kind::Number},
          {"总售价", Kind::Number},
          {"日期", Kind::Date},
          {"经手人", Kind::TextKey},
          {"备注", Kind::Text}}},
        {"商品销售记录",
         {{"id", Kind::Key},         {"编号", Kind::Text},        {"商品编号", Kind::TextKey},
          {"商品名称", Kind::Text},  {"单位", Kind::Text},        {"进价", Kind::Number},
          {"售价", Kind::Number},    {"数量", Kind::Number},      {"总进价", Kind::Number},
          {"总售价", Kind::Number},  {"折扣", Kind::Text},        {"折后金额", Kind::Number},
          {"付款方式", Kind::Text},  {"会员卡号", Kind::TextKey}, {"会员姓名", Kind::Text},
          {"业务员", Kind::TextKey}, {"日期", Kind::Date},        {"时间", Kind::Time},
          {"经手人", Kind::TextKey}, {"备注1", Kind::Text},       {"备注2", Kind::Text},
          {"备注3", Kind::Text}}},
    };
    return all;
}

struct Index {
    const char* name;
    const char* table;
    QStringList columns;
    bool unique = false;
    // A partial index holds only the rows of this condition; a statement reads it when
    // its own WHERE states the same terms.
    const char* where = nullptr;
};

const std::vector<Index>& indexes() {
    static const std::vector<Index> all = {
        {"ix_operator_code", "操作员", {"操作员"}},
        {"ix_service_name", "服务项目", {"服务项目"}},
        {"ix_item_code", "服装类型", {"编号"}},
        {"ix_item_service", "服装类型", {"服务项目"}},
        {"ix_tag_name", "鞋牌", {"鞋牌"}},
        {"ix_tag_state", "鞋牌", {"状态1", "状态2"}},
        {"ix_member_card", "会员信息", {"会员卡号"}},
        {"ix_member_phone", "会员信息", {"联系电话"}},
        {"ix_recharge_date", "充值记录", {"日期"}},
        {"ix_recharge_card", "充值记录", {"会员卡号"}},
        {"ix_cardpay_date", "会员刷卡记录", {"收衣日期"}},
        {"ix_cardpay_card", "会员刷卡记录", {"会员卡号"}},
        {"ix_points_date", "流水记录", {"日期"}},
        {"ix_points_card", "流水记录", {"会员卡号"}},
        {"ix_loss_date", "挂失记录", {"日期"}},
        {"ix_loss_oldcard", "挂失记录", {"旧卡号"}},
        {"ix_receipt_number", "收衣单", {"收衣单号"}, true},
        {"ix_line_receipt", "收衣明细", {"收衣单号"}},
        {"ix_line_serial", "收衣明细", {"流水号"}},
        {"ix_line_received", "收衣明细", {"收衣日期"}},
        {"ix_line_returned", "收衣明细", {"取衣日期"}},
        {"ix_line_state", "收衣明细", {"取走", "撤单标志", "付款情况"}},
        {"ix_line_factory", "收衣明细", {"备注2"}},
        {"ix_line_card", "收衣明细", {"会员卡号"}},
        {"ix_line_tag", "收衣明细", {"衣架"}},
        {"ix_line_customer", "收衣明细", {"顾客姓名"}},
        {"ix_line_phone", "收衣明细", {"联系电话"}},
        {"ix_cash_date", "收款记录", {"日期"}},
        {"ix_cash_category", "收款记录", {"类别"}},
        {"ix_expense_date", "日常支出记录", {"日期"}},
        {"ix_goods_code", "商品管理", {"商品编号"}},
        {"ix_intake_date", "商品入库记录", {"日期"}},
        {"ix_sale_number", "商品销售记录", {"编号"}},
        {"ix_sale_date", "商品销售记录", {"日期"}},
    };
    return all;
}

void createIndex(Tx& tx, const Index& index) {
    QStringList cols;
    for (const QString& c : index.columns) cols << quoteIdentifier(c);
    tx.exec(QLatin1String(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
            quoteIdentifier(QString::fromUtf8(index.name)) + QLatin1String(" ON ") +
            quoteIdentifier(QString::fromUtf8(index.table)) + QLatin1String(" (") +
            cols.join(QLatin1String(", ")) + QLatin1Char(')') +
            (index.where ? QLatin1String(" WHERE ") + QString::fromUtf8(index.where) : QString()));
}

void createVersion1(Tx& tx) {
    for (const Table& table : tables()) {
        QStringList cols;
        for (const Column& c : table.columns) cols << columnSql(c);
        tx.exec(QLatin1String("CREATE TABLE ") + quoteIdentifier(table.name) + QLatin1String(" (") +
                cols.join(QLatin1String(", ")) + QLatin1Char(')'));
    }
    for (const Index& index : indexes()) createIndex(tx, index);
}

// Version 2: one member per card number, and the goods sales found by card (the
// member delete and the card replacement look them up so).
void toVersion2(Tx& tx) {
    QSqlQuery twice = tx.exec(QStringLiteral(
        "SELECT \"会员卡号\" FROM \"会员信息\" GROUP BY \"会员卡号\" HAVING count(*) > 1 "
        "ORDER BY \"会员卡号\" LIMIT 5"));
    QStringList cards;
    while (twice.next()) cards << twice.value(0).toString();
    if (!cards.isEmpty())
        throw DbError(
            QStringLiteral("数据库无法升级：会员卡号重复（%1），同一个会员卡号只能有一个会员！"
                           "请用原来的软件在会员档案管理里删除或修改重复的会员后再打开。")
                .arg(cards.join(QStringLiteral("、"))));
    tx.exec(QStringLiteral("DROP INDEX \"ix_member_card\""));
    tx.exec(
        QStringLiteral("CREATE UNIQUE INDEX \"ix_member_card\" ON \"会员信息\" (\"会员卡号\")"));
    tx.exec(QStringLiteral("CREATE INDEX \"ix_sale_card\" ON \"商品销售记录\" (\"会员卡号\")"));
}

// Version 3: the stock list is read in name order, and the intake dialogs' remark
// box lists the distinct remarks of every intake ever made; both read an index in
// its order instead of sorting the table.
void toVersion3(Tx& tx) {
    tx.exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS \"ix_goods_name\" ON \"商品管理\" (\"商品名称\")"));
    tx.exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS \"ix_intake_remark\" ON \"商品入库记录\" (\"备注\")"));
}

// Version 4: the settlement bill's and the unpaid statistics' conditions, the
// unpaid and cancelled items of a receiving period and the members issued in it.
void toVersion4(Tx& tx) {
    static const std::vector<Index> added = {
        {"ix_line_unpaid", "收衣明细", {"付款情况", "撤单标志", "收衣日期"}},
        {"ix_member_issued", "会员信息", {"起用日期"}},
    };
    for (const Index& index : added) createIndex(tx, index);
}

// Version 5: the walk-in customers' distinct name and phone pairs, so that the
// receiving desk's contains-search reads a small table instead of every item row,
// filled from the item rows here and kept up by the receiving save (until version 12);
// and the name and phone indexes of 收衣明细 carry the receiving date and time, so that
// "the latest receipt of this name" is the first entry of the index.
void toVersion5(Tx& tx) {
    tx.exec(
        QStringLiteral("CREATE TABLE \"散客\" (\"id\" INTEGER PRIMARY KEY, "
                       "\"顾客姓名\" TEXT NOT NULL DEFAULT '', "
                       "\"联系电话\" TEXT NOT NULL DEFAULT '')"));
    tx.exec(QStringLiteral(
        "CREATE UNIQUE INDEX \"ix_walkin_pair\" ON \"散客\" (\"顾客姓名\", \"联系电话\")"));
    tx.exec(
        QStringLiteral("INSERT INTO \"散客\" (\"顾客姓名\", \"联系电话\") "
                       "SELECT DISTINCT coalesce(\"顾客姓名\", ''), coalesce(\"联系电话\", '') "
                       "FROM \"收衣明细\""));
    tx.exec(QStringLiteral("DROP INDEX \"ix_line_customer\""));
    tx.exec(QStringLiteral("DROP INDEX \"ix_line_phone\""));
    tx.exec(
        QStringLiteral("CREATE INDEX \"ix_line_customer\" ON \"收衣明细\" "
                       "(\"顾客姓名\", \"收衣日期\", \"收衣时间\")"));
    tx.exec(
        QStringLiteral("CREATE INDEX \"ix_line_phone\" ON \"收衣明细\" "
                       "(\"联系电话\", \"收衣日期\", \"收衣时间\")"));
}

// Version 6: a new photo id is checked against the ids of the saved items, at every
// line added on the receiving desk.
void toVersion6(Tx& tx) { createIndex(tx, {"ix_line_photo", "收衣明细", {"照片"}}); }

// Version 7: the item lists read the items not cancelled (or the cancelled ones) in
// receiving-date order, and narrow them by service or item name within a date range;
// the service and item-name indexes also give their pick lists one entry per value.
// The scope's index carries the quantity and amount, so a footer over every item of the
// scope reads the index alone.
void toVersion7(Tx& tx) {
    const Index added[] = {
        {"ix_line_cancelled_received", "收衣明细", {"撤单标志", "收衣日期", "数量", "总价格"}},
        {"ix_line_service_received", "收衣明细", {"服务项目", "收衣日期"}},
        {"ix_line_item_received", "收衣明细", {"服装类型", "收衣日期"}},
    };
    for (const Index& index : added) createIndex(tx, index);
}

// Version 8: the factory desk lists the open items of one factory state by receiving
// date, and a sending's batch number is checked and its items read in batch order.
void toVersion8(Tx& tx) {
    const Index added[] = {
        {"ix_line_transfer", "收衣明细", {"备注2", "取走", "撤单标志", "收衣日期"}},
        {"ix_line_batch", "收衣明细", {"备注3", "转出打印序号"}},
    };
    for (const Index& index : added) createIndex(tx, index);
}

// Version 9: the sales and intake record queries find their rows by goods code or
// name and by customer name (the card has its index since version 2); the customer
// index carries the phone too, so the sale counter's walk-in search reads its distinct
// name and phone pairs from the index alone.
void toVersion9(Tx& tx) {
    const Index added[] = {
        {"ix_sale_goods", "商品销售记录", {"商品编号"}},
        {"ix_sale_goodsname", "商品销售记录", {"商品名称"}},
        {"ix_sale_customer", "商品销售记录", {"会员姓名", "备注2"}},
        {"ix_intake_goods", "商品入库记录", {"商品编号"}},
        {"ix_intake_goodsname", "商品入库记录", {"商品名称"}},
    };
    for (const Index& index : added) createIndex(tx, index);
}

// Version 10: the salesperson performance report reads the items, the card credits
// and the goods sales by salesperson and date, and the card credits by kind and date;
// the items' index carries the cancel flag and the amount too, so that the totals over
// every date read the index alone. The item edit's pick lists of colours, brands and
// accessories are read from their indexes one distinct value at a time.
void toVersion10(Tx& tx) {
    const Index added[] = {
        {"ix_line_salesperson", "收衣明细", {"业务员", "收衣日期", "撤单标志", "总价格"}},
        {"ix_line_colour", "收衣明细", {"服装颜色"}},
        {"ix_line_brand", "收衣明细", {"品牌"}},
        {"ix_line_accessories", "收衣明细", {"附件"}},
        {"ix_recharge_salesperson", "充值记录", {"业务员", "日期"}},
        {"ix_recharge_kind", "充值记录", {"新卡", "日期"}},
        {"ix_sale_salesperson", "商品销售记录", {"业务员", "日期"}},
    };
    for (const Index& index : added) createIndex(tx, index);
}

// Version 11: the item lists' contains-search over serial number, card, name and phone
// finds its rows through a trigram index instead of reading every item; the triggers
// keep it in step with every later write.
void toVersion11(Tx& tx) {
    tx.exec(ItemTextIndex::createTable());
    for (const QString& sql : ItemTextIndex::createTriggers()) tx.exec(sql);
    tx.exec(ItemTextIndex::rebuild());
}

// Version 12: the walk-in pairs are kept by the database itself, so that a name or
// phone changed after the receiving save, or an item row deleted, is searched as it now
// stands: the table is built afresh with each pair's count of item rows, and the
// triggers keep it up on every write to 收衣明细.
void toVersion12(Tx& tx) {
    tx.exec(QStringLiteral("DROP TABLE ") + quoteIdentifier(WalkInPairs::table()));
    for (const QString& sql : WalkInPairs::createTable()) tx.exec(sql);
    tx.exec(WalkInPairs::fill());
    for (const QString& sql : WalkInPairs::createTriggers()) tx.exec(sql);
}

// Version 13: the salesperson performance and the collection report sum their rows
// from an index alone. Over every date the items not cancelled are summed per
// salesperson (the cancel flag leads, so that its equality keeps the salespeople in
// order); within dates the scope's date index carries the salesperson; the card credits
// of one kind and the goods sales carry their salesperson and amount; the money journal
// is summed per operator, and its cash and card totals by category. The return-date
// index carries the receiving date, so that the record query tells the items returned
// in a period but received before it apart in the index.
void toVersion13(Tx& tx) {
    for (const char* replaced : {"ix_line_salesperson", "ix_line_cancelled_received",
                                 "ix_recharge_kind", "ix_sale_salesperson", "ix_line_returned"})
        tx.exec(QStringLiteral("DROP INDEX ") + quoteIdentifier(QString::fromUtf8(replaced)));
    const Index added[] = {
        {"ix_line_salesperson", "收衣明细", {"撤单标志", "业务员", "收衣日期", "总价格"}},
        {"ix_line_cancelled_received",
         "收衣明细",
         {"撤单标志", "收衣日期", "数量", "总价格", "业务员"}},
        {"ix_recharge_kind", "充值记录", {"新卡", "日期", "业务员", "充值金额"}},
        {"ix_sale_salesperson", "商品销售记录", {"业务员", "日期", "折后金额"}},
        {"ix_cash_operator", "收款记录", {"经手人", "类别", "金额"}},
        {"ix_line_returned", "收衣明细", {"取衣日期", "收衣日期"}},
    };
    for (const Index& index : added) createIndex(tx, index);
}

// Version 14: the card-payment history's footer and its count of cards read the card
// index alone, which carries the amount, over every row or one card's rows.
void toVersion14(Tx& tx) {
    tx.exec(QStringLiteral("DROP INDEX \"ix_cardpay_card\""));
    createIndex(tx, {"ix_cardpay_card", "会员刷卡记录", {"会员卡号", "总金额"}});
}

// Version 15: the return desk's open items and the debt settlement's debts each have an
// index of those rows alone that holds every column the list shows, in the list's
// order: a list of a few thousand rows then reads a few hundred adjacent index pages
// instead of one page of the item table per row. The desks name them (INDEXED BY); led
// by the lists' order rather than by the state, they draw no other statement away from
// its own index. The saves keep them up as rows come and go (a receiving save adds its
// open items, a hand-back or a payment moves them).
void toVersion15(Tx& tx) {
    const Index added[] = {
        {"ix_line_open",
         "收衣明细",
         {"收衣单号", "id",       "衣架",     "付款情况", "会员卡号",   "顾客姓名",
          "收衣日期", "收衣时间", "联系电话", "服装类型", "服装颜色",   "品牌",
          "服务项目", "附件",     "折前价格", "折扣",     "价格",       "数量",
          "总价格",   "备注",     "照片",     "顾客类型", "总折前价格", "业务员",
          "付款卡号", "付款姓名", "流水号",   "备注2",    "取走",       "撤单标志"},
         false,
         "\"取走\" = 0 AND \"撤单标志\" = '否'"},
        {"ix_line_debt",
         "收衣明细",
         {"收衣日期", "id",       "收衣单号", "会员卡号", "顾客姓名", "联系电话",
          "服装类型", "服装颜色", "品牌",     "服务项目", "折前价格", "折扣",
          "价格",     "数量",     "总价格",   "收衣时间", "付款情况", "备注",
          "付款卡号", "付款姓名", "取走",     "撤单标志"},
         false,
         "\"取走\" = 1 AND \"撤单标志\" = '否' AND \"付款情况\" = '未付款'"},
    };
    for (const Index& index : added) createIndex(tx, index);
}

// The steps after version 1: step i brings version i + 1 to version i + 2.
using Step = void (*)(Tx&);
constexpr Step kSteps[] = {&toVersion2,  &toVersion3,  &toVersion4,  &toVersion5,  &toVersion6,
                           &toVersion7,  &toVersion8,  &toVersion9,  &toVersion10, &toVersion11,
                           &toVersion12, &toVersion13, &toVersion14, &toVersion15};
static_assert(std::size(kSteps) == Schema::kCurrentVersion - 1,
              "one migration step for every version after the first");

void setVersion(Tx& tx, int version) {
    tx.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

}  // namespace

namespace Schema {

void create(Tx& tx) {
    // A new database is the first version brought up by every step, so that a new
    // shop and a migrated one hold the same schema.
    createAtVersion(tx, kCurrentVersion);
}

void createAtVersion(Tx& tx, int version) {
    if (version < 1 || version > kCurrentVersion)
        throw DbError(QStringLiteral("数据库版本（%1）无法识别！").arg(version));
    createVersion1(tx);
    for (int v = 1; v < version; ++v) kSteps[v - 1](tx);
    tx.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    setVersion(tx, version);
}

void migrate(Connection& connection, int fromVersion) {
    if (fromVersion > kCurrentVersion)
        throw DbError(QStringLiteral("数据库版本比本软件新，请使用新版本的软件！"));
    // Each step in its own transaction that also raises user_version, so a failed
    // step leaves the database on the version before it.
    for (int v = std::max(fromVersion, 1); v < kCurrentVersion; ++v) {
        Tx tx(connection);
        kSteps[v - 1](tx);
        setVersion(tx, v + 1);
        tx.commit();
    }
}

QStringList tableNames() {
    QStringList names;
    for (const Table& t : tables()) names << t.name;
    return names;
}

QStringList columnNames(const QString& table) {
    QStringList names;
    for (const Table& t : tables())
        if (t.name == table)
            for (const Column& c : t.columns) names << c.name;
    return names;
}

}  // namespace Schema
