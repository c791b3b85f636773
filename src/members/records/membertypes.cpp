/*
 * Adds, modifies and deletes member types through CommandRunner::conclude, each command split into
 * prepare, apply and finish. Add and modify share one prepare and one TypePlan, told apart by
 * Change. Removal has its own overloads keyed by the row id. Every apply marks members on its
 * transaction, and modify writes the discount to the type and to its members in that same
 * transaction.
 */
#include "members/records/membertypes.h"

#include "members/records/discountrule.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

const QString MemberTypes::kNameField = QStringLiteral("Edit1");
const QString MemberTypes::kDiscountField = QStringLiteral("ComboBox1");

namespace {

// A shared refusal for an empty trimmed name. It names kNameField so the dialog focuses the name
// field.
Refusal emptyName() {
    return {kNoticeCaption, QStringLiteral("会员类型名称不能为空！"), Prompt::Icon::Error,
            MemberTypes::kNameField};
}

}  // namespace

QString MemberTypes::listStatement() {
    return QStringLiteral("SELECT \"id\", \"会员类型\", \"折扣\" FROM \"会员类型\"");
}

// Returns true when a row comes back, since no row gives an invalid variant. The name is compared
// exactly, so any trimming must happen in the caller.
bool MemberTypes::exists(const QString& name) const {
    return context_.db
        .scalar(QStringLiteral("SELECT 1 FROM \"会员类型\" WHERE \"会员类型\" = ? LIMIT 1"), {name})
        .isValid();
}

std::optional<Refusal> MemberTypes::checkNewName(const QString& name) {
    if (!exists(name)) return std::nullopt;
    const Refusal refusal{
        kNoticeCaption, QStringLiteral("该会员类型名称已经存在！请重新设定一个新的会员类型名称！"),
        Prompt::Icon::Error, kNameField};
    // This refusal is shown here and also returned, whereas the refusals from prepare are only
    // returned.
    refusal.show(context_.prompt);
    return refusal;
}

MemberTypes::Result MemberTypes::add(const QString& name, const QString& discount) {
    const QString trimmed = name.trimmed();
    // Only the name is trimmed; the discount text reaches DiscountRule as typed.
    return {CommandRunner::conclude(context_, *this, Change::Add, trimmed, discount), trimmed};
}

MemberTypes::Result MemberTypes::modify(const QString& name, const QString& discount) {
    const QString trimmed = name.trimmed();
    return {CommandRunner::conclude(context_, *this, Change::Modify, trimmed, discount), trimmed};
}

Outcome MemberTypes::remove(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

std::variant<MemberTypes::TypePlan, Outcome> MemberTypes::prepare(Change change,
                                                                  const QString& name,
                                                                  const QString& discount) const {
    if (name.isEmpty()) return emptyName();
    // Only Add tests for an existing name. A Modify whose name matches no type changes no rows in
    // apply, and apply does not refuse it.
    if (change == Change::Add && exists(name))
        return Refusal{kNoticeCaption,
                       QStringLiteral("该会员类型已经存在！请重新设定一个新的会员类型名称！"),
                       Prompt::Icon::Error, kNameField};
    const auto d = DiscountRule::check(discount, kDiscountField, false);
    // A failed discount check returns its refusal. A passing one yields the double that both
    // inserts and updates write.
    if (const Refusal* refusal = std::get_if<Refusal>(&d)) return *refusal;
    return TypePlan{change, name, std::get<double>(d)};
}

void MemberTypes::apply(Tx& tx, TypePlan& plan) const {
    ShopEvents::markMembers(tx);
    if (plan.change == Change::Add) {
        tx.insert(QStringLiteral("会员类型"), {{QStringLiteral("会员类型"), plan.name},
                                               {QStringLiteral("折扣"), plan.discount}});
        return;
    }
    // The new discount reaches every member of the type, one set by hand included.
    const QString where = QStringLiteral("\"会员类型\" = ?");
    // The same WHERE text serves both tables, matching each table's type column. Only members
    // whose type text equals the name get the new discount.
    tx.update(QStringLiteral("会员类型"), {{QStringLiteral("折扣"), plan.discount}}, where,
              {plan.name});
    tx.update(QStringLiteral("会员信息"), {{QStringLiteral("折扣"), plan.discount}}, where,
              {plan.name});
}

void MemberTypes::finish(const TypePlan& plan) const {
    context_.prompt.message(
        kNoticeCaption,
        plan.change == Change::Add
            ? QStringLiteral("新增会员类型成功！")
            : QStringLiteral(
                  "修改会员类型成功！该类型的会员折扣全部修改完毕，如果有特殊会员折扣，请打开会员档案管理找到会员后进行单独修改！"),
        Prompt::Icon::Information);
}

std::variant<MemberTypes::Removal, Outcome> MemberTypes::prepare(std::optional<qint64> id) const {
    // No id means the type list had no current row, so the command stops without asking.
    if (!id) return Outcome::cancelled();
    if (!context_.prompt.okCancel(QStringLiteral("删除提示"),
                                  QStringLiteral("确实删除当前会员类型？该操作不可恢复！"),
                                  Prompt::Icon::Question))
        return Outcome::cancelled();
    return Removal{*id};
}

void MemberTypes::apply(Tx& tx, Removal& removal) const {
    ShopEvents::markMembers(tx);
    // No member row is touched here.
    tx.exec(QStringLiteral("DELETE FROM \"会员类型\" WHERE \"id\" = ?"), {removal.id});
}

void MemberTypes::finish(const Removal&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("删除当前会员类型成功！"),
                            Prompt::Icon::Information);
}
