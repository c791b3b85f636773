/*
 * Lists the card loss log 挂失记录 and deletes one of its rows for the administrator. The static
 * members give the grid its columns, its SELECT and its order. remove hands prepare, apply and
 * finish to CommandRunner::conclude, which can call them because it is a friend. prepare can end
 * the deletion with an Outcome in two ways: when the user is not administrator, before any
 * question is asked, or when the question is cancelled.
 */
#include "members/cardloss/cardlosslog.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/session.h"
#include "shell/common/shopevents.h"

QList<GridColumn> CardLossLog::columns() {
    // Field and title take the same name, so column("日期") gives a Text column whose field and
    // title are both 日期.
    auto column = [](const char* name, GridColumn::Kind kind = GridColumn::Kind::Text) {
        GridColumn c;
        c.field = c.title = QString::fromUtf8(name);
        c.kind = kind;
        return c;
    };
    GridColumn id = column("id");
    // The id stays in the grid only so that the list can pass the current row's id to remove.
    id.hidden = true;
    return {id,
            column("旧卡号"),
            column("新卡号"),
            column("会员姓名"),
            column("原有金额", GridColumn::Kind::Number),
            column("日期"),
            column("时间"),
            column("经手人")};
}

QString CardLossLog::statement() {
    return QStringLiteral(
        "SELECT \"id\", \"旧卡号\", \"新卡号\", \"会员姓名\", \"原有金额\", \"日期\", \"时间\", "
        "\"经手人\" FROM \"挂失记录\"");
}

QString CardLossLog::defaultOrder() { return QStringLiteral("日期"); }

Outcome CardLossLog::remove(qint64 id) { return CommandRunner::conclude(context_, *this, id); }

std::variant<CardLossLog::Plan, Outcome> CardLossLog::prepare(qint64 id) const {
    const QString refusal = QStringLiteral(
        "只有系统管理员有删除挂失记录，重新启用旧卡号权限！请用系统管理员身份登陆后进行删除挂失记录操作！");
    // Both stops have shown their box already.
    if (!context_.session.requireAdministrator(context_.prompt, kNoticeCaption, refusal))
        return Outcome::shownAlready({});
    if (!context_.prompt.okCancel(
            QStringLiteral("询问"),
            QStringLiteral("确实要把选中的挂失记录删除？该操作不可恢复！请谨慎操作！"),
            Prompt::Icon::Question))
        return Outcome::cancelled();
    return Plan{id};
}

void CardLossLog::apply(Tx& tx, Plan& plan) const {
    ShopEvents::markMembers(tx);
    tx.exec(QStringLiteral("DELETE FROM \"挂失记录\" WHERE \"id\" = ?"), {plan.id});
}

void CardLossLog::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("删除成功！旧卡号可以重新启用！"),
                            Prompt::Icon::Information);
}
