#include "reports/records/itemrows.h"

#include <QSqlQuery>
#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/itemtextindex.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"

namespace {

const QString kFrom = QStringLiteral("SELECT * FROM \"收衣明细\" WHERE ");

// Each 收衣明细 field an item list shows, declared once for every list.
QList<GridColumn> itemColumnCatalogue() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    GridColumn photo = GridColumn::centredColumn("照片");
    photo.hidden = true;
    photo.centred = false;
    return {
        GridColumn::centredColumn("取走", "取走", K::YesNo),
        GridColumn::centredColumn("撤单说明", "撤单说明"),
        GridColumn::centredColumn("付款情况", "付款情况"),
        GridColumn::centredColumn("收衣单号", "收件单号"),
        GridColumn::centredColumn("流水号", "流水号"),
        GridColumn::centredColumn("衣架", "牌号"),
        GridColumn::centredColumn("会员卡号", "会员卡号"),
        GridColumn::centredColumn("顾客姓名", "顾客姓名"),
        GridColumn::centredColumn("联系电话", "联系电话"),
        GridColumn::centredColumn("服装类型", "物品名称"),
        GridColumn::centredColumn("品牌", "品牌"),
        GridColumn::centredColumn("服装颜色", "颜色"),
        GridColumn::centredColumn("服务项目", "服务项目"),
        GridColumn::centredColumn("附件", "附件"),
        GridColumn::centredColumn("备注", "备注(瑕疵)", K::Text, F::Text, "合计数量/价格"),
        GridColumn::centredColumn("折前价格", "折前价格", K::Number),
        GridColumn::centredColumn("折扣", "折扣", K::Number),
        GridColumn::centredColumn("价格", "折后价格", K::Number),
        GridColumn::centredColumn("数量", "数量", K::Number, F::Sum),
        GridColumn::centredColumn("总价格", "总价格", K::Number, F::Sum),
        GridColumn::centredColumn("付款卡号", "付款卡号"),
        GridColumn::centredColumn("付款姓名", "付款姓名"),
        GridColumn::centredColumn("收衣日期", "收件日期"),
        GridColumn::centredColumn("收衣时间", "收件时间"),
        GridColumn::centredColumn("收衣经手人", "收件经手人"),
        GridColumn::centredColumn("备注4", "本次消费"),
        GridColumn::centredColumn("备注5", "卡内余额"),
        GridColumn::centredColumn("预计取衣时间", "预计取件时间"),
        GridColumn::centredColumn("取衣日期", "付件日期"),
        GridColumn::centredColumn("取衣时间", "付件时间"),
        GridColumn::centredColumn("取衣经手人", "付件经手人"),
        GridColumn::centredColumn("业务员", "业务员"),
        photo,
        GridColumn::centredColumn("备注1", "录入时间"),
        GridColumn::centredColumn("备注2", "转出状态"),
    };
}

}  // namespace

QString ItemRows::scopeCondition() { return QStringLiteral("\"撤单标志\" = ?"); }

QString ItemRows::scopeValue(Scope scope) {
    return scope == Scope::Cancelled ? QStringLiteral("是") : QStringLiteral("否");
}

ItemRows::Statement ItemRows::all(Scope scope) {
    // The cancelled items are few and read at once. The kept ones are nearly every item,
    // too many to sum while the window opens: a name typed straight away would wait
    // for them. Their footer goes by spans of ids, the scope off its index ("+").
    const QString slice = scope == Scope::Cancelled
                              ? QString()
                              : kFrom + QStringLiteral("+") + scopeCondition() +
                                    QStringLiteral(" AND \"id\" BETWEEN ? AND ?");
    return {{kFrom + scopeCondition(), {scopeValue(scope)}}, slice};
}

std::optional<qint64> ItemRows::wholeNumber(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return text.toLongLong();
}

ItemRows::Statement ItemRows::orderNumber(Scope scope, const QString& typed) {
    const std::optional<qint64> number = wholeNumber(typed);
    // A null number matches no order, so the grid shows the same empty list.
    // The scope stays off its index ("+"): the receipt's own index finds its few items,
    // where the scope's index would walk every item in date order.
    return {{kFrom + QStringLiteral("\"收衣单号\" = ? AND +") + scopeCondition(),
             {number ? QVariant(*number) : QVariant(), scopeValue(scope)}},
            {}};
}

namespace {

const QString kContains = QStringLiteral(
    "(\"流水号\" LIKE ? ESCAPE '\\' OR \"会员卡号\" LIKE ? ESCAPE '\\' "
    "OR \"顾客姓名\" LIKE ? ESCAPE '\\' OR \"联系电话\" LIKE ? ESCAPE '\\')");

// The footer's spans read by id, the scope kept off its index ("+"), which would walk
// every item of the scope for each span.
ItemRows::Statement scannedText(ItemRows::Scope scope, const QString& text) {
    const QString pattern = SqlValues::containsPattern(text);
    return {{kFrom + kContains + QStringLiteral(" AND ") + ItemRows::scopeCondition(),
             {pattern, pattern, pattern, pattern, ItemRows::scopeValue(scope)}},
            kFrom + kContains + QStringLiteral(" AND +") + ItemRows::scopeCondition() +
                QStringLiteral(" AND \"id\" BETWEEN ? AND ?")};
}

}  // namespace

ItemRows::Statement ItemRows::partialText(Scope scope, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return all(scope);
    if (!ItemTextIndex::serves(text)) return scannedText(scope, text);
    // The trigram index names the candidate rows; LIKE then keeps exactly the rows the
    // scan would list (the index also folds non-ASCII case). The scope condition is kept
    // off its index ("+"), which would otherwise read every item of the scope.
    const QString pattern = SqlValues::containsPattern(text);
    return {{kFrom +
                 QStringLiteral("\"id\" IN (SELECT rowid FROM %1 WHERE %1 MATCH ?) AND ")
                     .arg(quoteIdentifier(ItemTextIndex::table())) +
                 kContains + QStringLiteral(" AND +") + scopeCondition(),
             {ItemTextIndex::matchExpression(text), pattern, pattern, pattern, pattern,
              scopeValue(scope)}},
            {}};
}

ItemRows::Statement ItemRows::partialText(const Connection& db, Scope scope, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || !ItemTextIndex::serves(text)) return partialText(scope, text);
    // Counting stops at the limit, so a common text costs only that many index reads.
    QSqlQuery count = db.exec(
        QStringLiteral("SELECT count(*) FROM (SELECT rowid FROM %1 WHERE %1 MATCH ? LIMIT ?)")
            .arg(quoteIdentifier(ItemTextIndex::table())),
        {ItemTextIndex::matchExpression(text), kCommonTextMatches + 1});
    const bool common = count.next() && count.value(0).toInt() > kCommonTextMatches;
    return common ? scannedText(scope, text) : partialText(scope, text);
}

ItemRows::Statement ItemRows::receivedBetween(Scope scope, const QDate& from, const QDate& to) {
    const ReportPeriod period = ReportPeriod::between(from, to);
    return {{kFrom + period.condition(QStringLiteral("\"收衣日期\"")) + QStringLiteral(" AND ") +
                 scopeCondition(),
             period.values() << scopeValue(scope)},
            {}};
}

QStringList ItemRows::distinctValues(const Connection& db, PickList list) {
    // Hops from one value to the next through the column's index, so a shop of many
    // years reads one index entry per value instead of every item.
    const QString sql =
        list == PickList::Services
            ? QStringLiteral(
                  "WITH RECURSIVE v(x) AS (SELECT min(\"服务项目\") FROM \"收衣明细\" UNION ALL "
                  "SELECT (SELECT min(\"服务项目\") FROM \"收衣明细\" WHERE \"服务项目\" > v.x) "
                  "FROM v WHERE v.x IS NOT NULL) SELECT x FROM v WHERE x IS NOT NULL")
            : QStringLiteral(
                  "WITH RECURSIVE v(x) AS (SELECT min(\"服装类型\") FROM \"收衣明细\" UNION ALL "
                  "SELECT (SELECT min(\"服装类型\") FROM \"收衣明细\" WHERE \"服装类型\" > v.x) "
                  "FROM v WHERE v.x IS NOT NULL) SELECT x FROM v WHERE x IS NOT NULL");
    QSqlQuery query = db.exec(sql);
    QStringList values;
    while (query.next()) values << query.value(0).toString();
    return values;
}

QList<GridColumn> ItemRows::columns(std::initializer_list<const char*> fields) {
    static const QList<GridColumn> catalogue = itemColumnCatalogue();
    QList<GridColumn> columns;
    for (const char* field : fields) {
        const QString name = QString::fromUtf8(field);
        const auto known = std::find_if(catalogue.cbegin(), catalogue.cend(),
                                        [&name](const GridColumn& c) { return c.field == name; });
        Q_ASSERT_X(known != catalogue.cend(), "ItemRows::columns", field);
        columns << (known != catalogue.cend() ? *known : GridColumn::centredColumn(field));
    }
    return columns;
}

QList<GridColumn> ItemRows::recordQueryColumns() {
    return columns({"取走",     "收衣日期",     "付款情况", "收衣单号", "流水号",     "衣架",
                    "会员卡号", "顾客姓名",     "联系电话", "服装类型", "服装颜色",   "服务项目",
                    "附件",     "备注",         "折前价格", "折扣",     "价格",       "数量",
                    "总价格",   "备注4",        "备注5",    "收衣时间", "收衣经手人", "付款卡号",
                    "付款姓名", "预计取衣时间", "取衣日期", "取衣时间", "取衣经手人", "业务员",
                    "照片",     "备注1",        "备注2"});
}

QList<GridColumn> ItemRows::cancelledColumns() {
    return columns({"撤单说明", "付款情况", "收衣单号", "流水号",     "会员卡号", "顾客姓名",
                    "联系电话", "服装类型", "服装颜色", "服务项目",   "附件",     "备注",
                    "折前价格", "折扣",     "价格",     "数量",       "总价格",   "付款卡号",
                    "付款姓名", "收衣日期", "收衣时间", "收衣经手人", "业务员",   "备注1"});
}
