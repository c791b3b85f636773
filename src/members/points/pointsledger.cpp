/*
 * Serves the 流水记录 history window and deletes one ledger row. The static members give the grid its
 * columns, its searchable columns, its default order and a filtered SELECT. remove() checks a row
 * through prepare: the row must exist, its reason must not be protected, the user must be an
 * administrator, and all three questions must be answered yes. apply then takes the row's points
 * back from whoever holds the card now and deletes the row. finish reads the memberChanged flag
 * that apply set in the shared Plan and picks one of two messages.
 */
#include "members/points/pointsledger.h"

#include <QSqlQuery>

#include "members/cards/currentcard.h"
#include "members/cards/memberwrites.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {

// The reasons written by a save that has its own way back.
std::optional<QString> protectedReason(const QString& reason) {
    // The caller trims the stored reason before this match. Each of the three reasons gets its own
    // refusal text, and any other reason returns nullopt, so that row may be deleted.
    if (reason == QStringLiteral("收件积分"))
        return QStringLiteral(
            "对不起，收件产生的积分记录不可以删除，您可以在付件里进行撤单操作，撤单后自动产生该积分的负数记录！");
    if (reason == QStringLiteral("商品销售积分"))
        return QStringLiteral(
            "对不起，商品销售产生的积分记录不可以删除，您可以在商品销售历史记录里进行商品销售记录删除操作，删除后自动产生该积分的负数记录！");
    if (reason == QStringLiteral("撤单"))
        return QStringLiteral("对不起，撤单产生的积分记录不可以删除！");
    return std::nullopt;
}

}  // namespace

QList<GridColumn> PointsLedger::columns() {
    // Each column uses the same text as both its database field and its title.
    auto column = [](const char* name, GridColumn::Kind kind = GridColumn::Kind::Text,
                     GridColumn::Footer footer = GridColumn::Footer::None,
                     const QString& footerText = {}) {
        GridColumn c;
        c.field = c.title = QString::fromUtf8(name);
        c.kind = kind;
        c.footer = footer;
        c.footerText = footerText;
        return c;
    };
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // The footer row shows the label under the card, the row count under the name and the total of
    // 增减积分.
    return {column("会员卡号", K::Text, F::Text, QStringLiteral("合计次数/积分")),
            column("会员姓名", K::Text, F::Count),
            column("增减积分", K::Number, F::Sum),
            column("增减原因"),
            column("备注"),
            column("日期"),
            column("时间"),
            column("经手人")};
}

QStringList PointsLedger::searchColumns() {
    return {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("增减原因"),
            QStringLiteral("备注")};
}

QStringList PointsLedger::defaultOrder() {
    return {QStringLiteral("日期"), QStringLiteral("会员卡号"), QStringLiteral("会员姓名")};
}

// With allOther set there is no text condition at all. The date condition always receives the
// allDates flag along with the range.
SqlStatement PointsLedger::statement(const Filter& filter) {
    SqlConditions where;
    if (!filter.allOther) {
        // Only a column of the list reaches the statement; anything else searches the card.
        const QString column =
            searchColumns().contains(filter.column) ? filter.column : searchColumns().first();
        where.contains(quoteIdentifier(column), filter.text);
    }
    where.period(QStringLiteral("\"日期\""), {filter.allDates, filter.from, filter.to});
    // The result carries both the SQL and its bound values, which the window passes on to the
    // grid.
    return where.on(QStringLiteral("SELECT * FROM \"流水记录\""));
}

// CommandRunner::conclude receives this object and the id. As a friend, it can reach the private
// prepare, apply and finish.
Outcome PointsLedger::remove(qint64 id) { return CommandRunner::conclude(context_, *this, id); }

std::variant<PointsLedger::Plan, Outcome> PointsLedger::prepare(qint64 id) const {
    // An empty list or a cancelled question stops quietly: nothing to report.
    const Outcome stop = Outcome::cancelled();
    // Column 0 is the card, 1 the points and 2 the reason, which is the order read below.
    QSqlQuery q = context_.db.exec(
        QStringLiteral("SELECT \"会员卡号\", \"增减积分\", \"增减原因\" FROM \"流水记录\" "
                       "WHERE \"id\" = ?"),
        {id});
    if (!q.next()) return stop;  // an empty list: nothing to delete
    // The reason is checked before the user's rights, so even an administrator cannot delete a
    // protected row.
    if (auto text = protectedReason(q.value(2).toString().trimmed())) return refusal(*text);
    if (!context_.session.isAdministrator())
        return refusal(QStringLiteral("只有系统管理员有删除历史记录的权限！"));
    // The questions are asked in order, and the first one answered no ends with cancelled before
    // anything is written.
    for (const QString& question :
         {QStringLiteral("确实删除该历史记录？该操作不可恢复！请谨慎操作！"),
          QStringLiteral("再次核对：确实删除该历史记录？该操作不可恢复！请谨慎操作！"),
          QStringLiteral("第三次核对：确实删除该历史记录？该操作不可恢复！请谨慎操作！")}) {
        if (!context_.prompt.okCancel(QStringLiteral("提示"), question, Prompt::Icon::Question))
            return stop;
    }
    // memberChanged starts false and only apply can set it.
    return Plan{id, q.value(0).toString(), q.value(1).toDouble()};
}

void PointsLedger::apply(Tx& tx, Plan& plan) const {
    // A replaced card's points now belong to its replacement; a deleted member's rows
    // are kept and can go without changing anyone.
    if (const auto current = CurrentCard(tx.connection()).of(plan.card)) {
        // The row's own amount is subtracted. A +50 gift row takes 50 from the member, and a -30
        // redemption row gives 30 back.
        MemberWrites(tx).addPoints(*current, -plan.points);
        plan.memberChanged = true;
    }
    // The row is deleted whether or not any member holds the card now.
    tx.exec(QStringLiteral("DELETE FROM \"流水记录\" WHERE \"id\" = ?"), {plan.id});
}

void PointsLedger::finish(const Plan& plan) const {
    context_.prompt.message(
        QStringLiteral("提示"),
        plan.memberChanged ? QStringLiteral("删除成功！如果是错误录入，请重新录入！")
                           : QStringLiteral("删除成功！该卡号已没有会员，没有改变任何会员的积分。"),
        Prompt::Icon::Information);
}
