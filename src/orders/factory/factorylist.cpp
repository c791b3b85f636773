/*
 * Loads the factory desk's list from 收衣明细: items that are not cancelled, not taken, and in the 备注2
 * state of the direction. Dates optionally narrow the list, which is sorted by receiving date and
 * then id. Each row's cells are rendered to text column by column, and the row also keeps its id
 * as a number.
 */
#include "orders/factory/factorylist.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/sqlvalues.h"
#include "platform/sys/decimaltext.h"

namespace {

// The stored columns behind the list's columns, in the same order.
const char* const kColumns[] = {"id",       "收衣单号", "收衣日期", "会员卡号", "顾客姓名",
                                "联系电话", "服装类型", "服装颜色", "品牌",     "服务项目",
                                "备注",     "附件",     "折前价格", "折扣",     "价格",
                                "数量",     "总价格"};
// Ties the stored columns to the Column enum, so adding to one without the other stops the build.
static_assert(std::size(kColumns) == FactoryList::ColumnCount);

// A null value gives an empty cell. Ids and receipt numbers print as whole numbers, and prices,
// discount and quantity as decimal text. Every other column, dates included, prints as the stored
// value's text.
QString cellText(int column, const QVariant& value) {
    if (value.isNull()) return {};
    switch (column) {
        case FactoryList::Id:
        case FactoryList::Receipt:
            return QString::number(value.toLongLong());
        case FactoryList::ListPrice:
        case FactoryList::Discount:
        case FactoryList::Price:
        case FactoryList::Quantity:
        case FactoryList::Total:
            return DecimalText::format(value.toDouble());
        default:
            return value.toString();
    }
}

}  // namespace

QStringList FactoryList::titles() {
    return {QStringLiteral("编号"),     QStringLiteral("收件单号"),   QStringLiteral("收件日期"),
            QStringLiteral("会员卡号"), QStringLiteral("顾客姓名"),   QStringLiteral("联系电话"),
            QStringLiteral("物品名称"), QStringLiteral("颜色"),       QStringLiteral("品牌"),
            QStringLiteral("服务项目"), QStringLiteral("备注(瑕疵)"), QStringLiteral("附件"),
            QStringLiteral("折前价格"), QStringLiteral("折扣"),       QStringLiteral("价格"),
            QStringLiteral("数量"),     QStringLiteral("总价格")};
}

QString FactoryList::state(Direction direction) {
    return direction == Direction::Send ? QStringLiteral("未转出") : QStringLiteral("已经转出");
}

QList<FactoryList::Row> FactoryList::load(Connection& db, Direction direction,
                                          const std::optional<Dates>& dates) {
    QStringList columns;
    for (const char* column : kColumns)
        columns << QLatin1Char('"') + QString::fromUtf8(column) + QLatin1Char('"');
    SqlConditions where;
    // Without dates no period condition is added, so items of any receiving date are listed.
    if (dates)
        where.period(QStringLiteral("\"收衣日期\""), ReportPeriod::between(dates->from, dates->to));
    where.equals(QStringLiteral("\"撤单标志\""), QStringLiteral("否"))
        .equals(QStringLiteral("\"备注2\""), state(direction))
        .equals(QStringLiteral("\"取走\""), SqlValues::yesNo(false));
    const SqlStatement list =
        where.on(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM \"收衣明细\""));

    QList<Row> rows;
    QSqlQuery query =
        db.exec(list.sql + QStringLiteral(" ORDER BY \"收衣日期\", \"id\""), list.values);
    while (query.next()) {
        Row row;
        row.cells.reserve(ColumnCount);
        // Cells are read by position, which matches the order of kColumns in the SELECT.
        for (int c = 0; c < ColumnCount; ++c) row.cells << cellText(c, query.value(c));
        // The id is read back from its formatted text: 42 becomes "42" and then 42 again, while a
        // null id gives an empty cell and so 0.
        row.id = row.cells.first().toLongLong();
        rows << row;
    }
    return rows;
}
