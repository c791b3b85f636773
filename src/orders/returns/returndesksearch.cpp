/*
 * Runs the return desk's searches over the open items and turns each into list rows. Every public
 * search builds a Condition and hands it to list(), which joins it to the open-item state
 * condition, picks the plain table or the open-items index, and reads the rows as text. exact()
 * also reads a card's balance and adds notices counting taken items and summing unpaid taken items
 * under the same condition. An empty search text is refused with an error box. The column order in
 * columns() fixes the SELECT list, the cell kinds and the header's ColumnIndex values together.
 */
#include "orders/returns/returndesksearch.h"

#include <QRegularExpression>
#include <initializer_list>

#include "orders/cancellation/openitem.h"
#include "platform/db/connection.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlidentifier.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/context.h"
#include "shell/common/refusal.h"

namespace {

// What the customer has taken and not paid: debts, wherever the items went.
const QString kDebt =
    QStringLiteral("\"取走\" = 1 AND \"付款情况\" = '未付款' AND \"撤单标志\" = '否'");

// Taken and not cancelled, paid or not; exact() counts these only for an order-number search.
const QString kTaken = QStringLiteral("\"取走\" = 1 AND \"撤单标志\" = '否'");

// A state condition with the given columns kept off the indexes ("+"); by default every
// state column, for a search whose own condition has the narrower index.
QString offIndex(QString state, std::initializer_list<const char*> columns = {
                                    "取走", "撤单标志", "备注2", "付款情况"}) {
    // For each column, any "+" already in front of the quoted name is first removed and then
    // exactly one is put back, so a column never ends up as "++". A unary + on a column keeps
    // SQLite from using that column's index. Example: "\"取走\" = 1" becomes "+\"取走\" = 1".
    for (const char* column : columns) {
        const QString quoted = QStringLiteral("\"%1\"").arg(QString::fromUtf8(column));
        state.replace(QLatin1Char('+') + quoted, quoted);
        state.replace(quoted, QLatin1Char('+') + quoted);
    }
    return state;
}

// Open items still in the shop: the return desk lists nothing else.
const QString kOpen = OpenItem::openCondition();

// Without a criterion of its own index, the list reads the index of the open items alone,
// which holds every column the list shows in the order of 显示全部未付物品; kOpen states
// that index's terms.
const QString kOpenItems = QStringLiteral("\"收衣明细\" INDEXED BY \"ix_line_open\"");

// The columns matched by criteria 1 to 4.
const QString& criterionField(int criterion) {
    // Slot 0 stays empty because criterion 0 (number) never reaches this lookup: exactCondition
    // and fuzzy handle it themselves.
    static const QStringList fields = {QString(), QStringLiteral("会员卡号"),
                                       QStringLiteral("顾客姓名"), QStringLiteral("联系电话"),
                                       QStringLiteral("衣架")};
    // Out-of-range criteria are clamped, so 7 reads 衣架 as if it were 4.
    return fields.at(qBound(0, criterion, 4));
}

// How each column of the list reads: the prices and quantities as numbers.
const QList<Connection::Cell>& cells() {
    // Built once, with one kind per entry of columns() in the same order selectList() uses, so
    // cell i always describes column i.
    static const QList<Connection::Cell> all = [] {
        const QStringList numbers = {QStringLiteral("折前价格"), QStringLiteral("折扣"),
                                     QStringLiteral("价格"),     QStringLiteral("数量"),
                                     QStringLiteral("总价格"),   QStringLiteral("总折前价格")};
        QList<Connection::Cell> kinds;
        for (const ReturnDeskSearch::Column& c : ReturnDeskSearch::columns())
            kinds << (numbers.contains(c.field)               ? Connection::Cell::Number
                      : c.field == QStringLiteral("收衣时间") ? Connection::Cell::Time
                                                              : Connection::Cell::Text);
        return kinds;
    }();
    return all;
}

// The quoted fields of columns() in their order; the row texts come back in this order, which the
// ColumnIndex values rely on.
QString selectList() {
    QStringList fields;
    for (const ReturnDeskSearch::Column& c : ReturnDeskSearch::columns())
        fields << quoteIdentifier(c.field);
    return fields.join(QStringLiteral(", "));
}

// A receipt number is a whole number; anything else can only be a serial number.
std::optional<qint64> receiptNumber(const QString& text) {
    // At most 18 digits, so toLongLong cannot overflow (the largest qint64 has 19). Example:
    // "000123" gives 123, while "A123" gives nullopt.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

}  // namespace

const QList<ReturnDeskSearch::Column>& ReturnDeskSearch::columns() {
    static const QList<Column> all = [] {
        struct Raw {
            const char* caption;
            const char* field;
            int width;
            bool kept;
        };
        const Raw raw[] = {
            {"编号", "id", 40, true},
            {"单号", "收衣单号", 85, true},
            {"牌号", "衣架", 60, true},
            {"付款情况", "付款情况", 60, true},
            {"卡号", "会员卡号", 80, true},
            {"姓名", "顾客姓名", 60, true},
            {"收件日期", "收衣日期", 95, true},
            {"收件时间", "收衣时间", 80, true},
            {"电话", "联系电话", 90, true},
            {"物品名称", "服装类型", 70, true},
            {"颜色", "服装颜色", 40, true},
            {"品牌", "品牌", 50, true},
            {"服务项目", "服务项目", 70, true},
            {"附件", "附件", 60, true},
            {"折前价", "折前价格", 50, true},
            {"折扣", "折扣", 40, true},
            {"折后价", "价格", 50, true},
            {"数量", "数量", 40, true},
            {"总价格", "总价格", 50, true},
            {"备注(瑕疵)", "备注", 80, true},
            {"照片", "照片", 0, false},
            {"顾客类型", "顾客类型", 0, false},
            {"总折前价格", "总折前价格", 0, false},
            {"业务员", "业务员", 60, true},
            {"付款卡号", "付款卡号", 65, true},
            {"付款姓名", "付款姓名", 60, true},
            {"流水号", "流水号", 80, true},
        };
        QList<Column> columns;
        // The key is "L" plus the column's position, e.g. 单号 at 1 gets "L1"; 照片, 顾客类型 and 总折前价格
        // (20 to 22) get an empty key and width 0.
        for (int i = 0; i < int(std::size(raw)); ++i)
            columns.append({QString::fromUtf8(raw[i].caption), QString::fromUtf8(raw[i].field),
                            raw[i].kept ? QStringLiteral("L%1").arg(i) : QString(), raw[i].width});
        return columns;
    }();
    return all;
}

QString ReturnDeskSearch::emptyTextRefusal() { return QStringLiteral("请输入检索信息后再检索！"); }

QString ReturnDeskSearch::debtPrefix(int criterion) {
    static const QStringList prefixes = {
        QStringLiteral("该单号下的服装已经取走未付款（即欠款）的金额为："),
        QStringLiteral("该会员卡号下的服装已经取走未付款（即欠款）的金额为："),
        QStringLiteral("该顾客姓名下的服装已经取走未付款（即欠款）的金额为："),
        QStringLiteral("该联系电话下的服装已经取走未付款（即欠款）的金额为："),
        QStringLiteral("该挂衣号下的服装已经取走未付款（即欠款）的金额为："),
    };
    // Clamped like criterionField, so an unknown criterion reads the 挂衣号 prefix.
    return prefixes.at(qBound(0, criterion, 4));
}

ReturnDeskSearch::Condition ReturnDeskSearch::exactCondition(int criterion, const QString& text) {
    // Every exact condition sets ownIndex, since each is an equality on a single column.
    if (criterion == ByNumber) {
        // A whole number may be either number of the order; other text only the serial.
        if (const std::optional<qint64> number = receiptNumber(text))
            return {SqlConditions().add(QStringLiteral("(\"流水号\" = ? OR \"收衣单号\" = ?)"),
                                        {text, *number}),
                    true};
        return {SqlConditions().equals(QStringLiteral("\"流水号\""), text), true};
    }
    return {SqlConditions().equals(quoteIdentifier(criterionField(criterion)), text), true};
}

ReturnDeskSearch::Result ReturnDeskSearch::refuse() const {
    // The error box comes before refused is set; the form only has to reset the focus and 补收欠款.
    context_.prompt.message(kNoticeCaption, emptyTextRefusal(), Prompt::Icon::Error);
    Result result;
    result.refused = true;
    return result;
}

ReturnDeskSearch::Result ReturnDeskSearch::list(const Condition& condition,
                                                const QString& order) const {
    Result result;
    // With ownIndex the state terms are marked "+" and the plain table is read, leaving the
    // planner the criterion's index; otherwise the open-items index is forced. The ORDER BY is
    // appended after the built statement, and each caller passes a fixed text for it.
    const SqlStatement statement =
        SqlConditions()
            .add(condition.ownIndex ? offIndex(kOpen) : kOpen)
            .add(condition.where)
            .on(QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") +
                (condition.ownIndex ? QStringLiteral("\"收衣明细\"") : kOpenItems));
    result.rows = context_.db.textRows(statement.sql + QStringLiteral(" ORDER BY ") + order,
                                       statement.values, cells());
    return result;
}

ReturnDeskSearch::Result ReturnDeskSearch::exact(int criterion, const QString& text) const {
    if (text.isEmpty()) return refuse();
    std::optional<QString> balance;
    // The balance is read before the list and kept even when no rows come back; an unknown card
    // reads null, so it is formatted from 0.
    if (criterion == ByCard) {
        const QVariant stored = context_.db.scalar(
            QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE \"会员卡号\" = ?"), {text});
        balance = DecimalText::format(stored.toDouble());
    }
    const Condition condition = exactCondition(criterion, text);
    Result result = list(condition, QStringLiteral("\"收衣日期\", \"收衣时间\", \"id\""));
    result.cardBalance = balance;
    // Without open rows there are no notices, even if items were taken or are owed.
    if (result.rows.isEmpty()) return result;

    if (criterion == ByNumber) {
        const SqlStatement count = SqlConditions()
                                       .add(offIndex(kTaken))
                                       .add(condition.where)
                                       .on(QStringLiteral("SELECT count(*) FROM \"收衣明细\""));
        const int taken = context_.db.scalar(count.sql, count.values).toInt();
        if (taken > 0)
            result.notices << QStringLiteral("该单号下的服装已经取走：%1件！").arg(taken);
    }
    // Same condition as the list, but with the debt state instead of the open one, so it sums
    // items already taken; a sum over no rows is null and reads 0.
    const SqlStatement sum = SqlConditions()
                                 .add(offIndex(kDebt))
                                 .add(condition.where)
                                 .on(QStringLiteral("SELECT sum(\"总价格\") FROM \"收衣明细\""));
    const double debt = context_.db.scalar(sum.sql, sum.values).toDouble();
    // Rounding to six places keeps a tiny floating remainder from raising a debt notice.
    if (DecimalText::round6(debt) > 0)
        result.notices << debtPrefix(criterion) + DecimalText::format(debt) +
                              QStringLiteral("元！请打开“欠款统一结账”进行补收！");
    return result;
}

ReturnDeskSearch::Result ReturnDeskSearch::fuzzy(int criterion, const QString& text) const {
    // A number search ignores fuzziness: it is exact() without the balance or the notices.
    if (criterion == ByNumber) {
        if (text.isEmpty()) return refuse();
        return list(exactCondition(criterion, text),
                    QStringLiteral("\"收衣日期\", \"收衣时间\", \"id\""));
    }
    return list({SqlConditions().contains(quoteIdentifier(criterionField(criterion)), text)},
                QStringLiteral("\"收衣日期\", \"收衣时间\", \"id\""));
}

ReturnDeskSearch::Result ReturnDeskSearch::allOpen() const {
    // An empty Condition has ownIndex false, so this reads the open-items index alone, in
    // order-number order rather than by date.
    return list({}, QStringLiteral("\"收衣单号\", \"id\""));
}

ReturnDeskSearch::Result ReturnDeskSearch::received(const QDate& from, const QDate& to) const {
    return list(
        {SqlConditions().period(QStringLiteral("\"收衣日期\""), ReportPeriod::between(from, to))},
        QStringLiteral("\"收衣单号\", \"id\""));
}

void ReturnDeskSearch::showNotices(const Result& result) const {
    for (const QString& notice : result.notices)
        context_.prompt.message(kNoticeCaption, notice, Prompt::Icon::Information);
}
