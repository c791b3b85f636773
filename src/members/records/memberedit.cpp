/*
 * Loads, lists and saves one member's fields for the edit dialog. load and the lookup methods
 * query outside any transaction. save trims the texts and passes the card and fields to
 * CommandRunner::conclude. There the prepare step checks the discount through DiscountRule, apply
 * updates the row, and finish reports success. The trimmed fields come back with the outcome so
 * the dialog shows what was actually sent.
 */
#include "members/records/memberedit.h"

#include <QSqlQuery>

#include "members/records/discountrule.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

const QString MemberEdit::kDiscountField = QStringLiteral("Edit4");

std::optional<MemberFields> MemberEdit::load(const QString& card) const {
    QSqlQuery q = context_.db.exec(
        QStringLiteral("SELECT \"会员姓名\", \"身份证号\", \"联系电话\", \"地址\", \"会员类型\", "
                       "\"折扣\", \"起用日期\" FROM \"会员信息\" WHERE \"会员卡号\" = ?"),
        {card});
    if (!q.next()) return std::nullopt;
    // Values are taken in SELECT order: name, id number, phone, address, type, discount, date. A
    // NULL discount becomes an empty text rather than a formatted number.
    MemberFields fields{
        q.value(0).toString(),
        q.value(1).toString(),
        q.value(2).toString(),
        q.value(3).toString(),
        q.value(4).toString(),
        q.value(5).isNull() ? QString() : DecimalText::format(q.value(5).toDouble()),
        SqlValues::toDate(q.value(6))};
    // A stored date that does not convert leaves since invalid, so today's date is shown instead,
    // and a save without change writes today.
    if (!fields.since.isValid()) fields.since = context_.clock.today();
    return fields;
}

QStringList MemberEdit::typeNames() const {
    return context_.db.texts(QStringLiteral("SELECT DISTINCT \"会员类型\" FROM \"会员类型\""));
}

QStringList MemberEdit::addresses() const {
    return context_.db.texts(QStringLiteral("SELECT DISTINCT \"地址\" FROM \"会员信息\""));
}

std::optional<QString> MemberEdit::typeDiscount(const QString& type) const {
    const QVariant discount = context_.db.scalar(
        QStringLiteral("SELECT \"折扣\" FROM \"会员类型\" WHERE \"会员类型\" = ?"), {type});
    if (!discount.isValid()) return std::nullopt;
    // A known type with a NULL discount gives an empty text, which a caller can tell apart from
    // the nothing returned for an unknown type.
    return discount.isNull() ? QString() : DecimalText::format(discount.toDouble());
}

MemberEdit::Result MemberEdit::save(const QString& card, const MemberFields& typed) {
    MemberFields fields = typed;
    // Only the six texts are trimmed and the date passes as given. For example, " 0.9 " reaches
    // the discount check as "0.9".
    for (QString* text : {&fields.name, &fields.idNumber, &fields.phone, &fields.discount,
                          &fields.address, &fields.type})
        *text = text->trimmed();
    return {CommandRunner::conclude(context_, *this, card, fields), fields};
}

std::variant<MemberEdit::Plan, Outcome> MemberEdit::prepare(const QString& card,
                                                            const MemberFields& fields) const {
    // A refusal carries kDiscountField so the dialog can focus the discount field. A passing check
    // yields a double, which the plan stores in place of the text.
    const auto discount = DiscountRule::check(fields.discount, kDiscountField, true);
    if (const Refusal* refusal = std::get_if<Refusal>(&discount)) return *refusal;
    return Plan{card, fields, std::get<double>(discount)};
}

std::optional<Refusal> MemberEdit::apply(Tx& tx, Plan& plan) const {
    ShopEvents::markMembers(tx);
    const MemberFields& f = plan.fields;
    // Every listed column is overwritten, and the discount is written as the number from prepare.
    // The row is matched on the card only.
    const int changed = tx.update(QStringLiteral("会员信息"),
                                  {{QStringLiteral("会员姓名"), f.name},
                                   {QStringLiteral("身份证号"), f.idNumber},
                                   {QStringLiteral("联系电话"), f.phone},
                                   {QStringLiteral("地址"), f.address},
                                   {QStringLiteral("会员类型"), f.type},
                                   {QStringLiteral("折扣"), plan.discount},
                                   {QStringLiteral("起用日期"), SqlValues::date(f.since)}},
                                  QStringLiteral("\"会员卡号\" = ?"), {plan.card});
    // The dialog outlives what it shows: the member may have been deleted or moved to
    // a new card since, and then nothing was saved.
    if (changed == 0)
        return Refusal{QStringLiteral("提示"),
                       QStringLiteral("会员卡号“%1”已不存在（可能已被删除或换卡），修改未保存！")
                           .arg(plan.card),
                       Prompt::Icon::Error};
    return std::nullopt;
}

void MemberEdit::finish(const Plan&) const {
    context_.prompt.message(QStringLiteral("提示"), QStringLiteral("修改会员信息成功！"),
                            Prompt::Icon::Information);
}
