/*
 * Runs one correction through CommandRunner::perform, which as a friend reaches the private
 * prepare, apply and finish steps. It gets back either the Plan or an Outcome. prepare asks for
 * the text, apply writes it through the given Tx, and finish announces it.
 */
#include "orders/returns/customercorrection.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

CustomerCorrection::Result CustomerCorrection::run(Field field, const QString& serial,
                                                   const QString& current) {
    const auto carried = CommandRunner::perform(context_, *this, field, serial, current);
    // A returned Plan yields a default Outcome together with the plan's answer; any other result
    // is passed on with no answer.
    if (const Plan* plan = std::get_if<Plan>(&carried)) return {Outcome{}, plan->answer};
    return {std::get<Outcome>(carried), {}};
}

std::variant<CustomerCorrection::Plan, Outcome> CustomerCorrection::prepare(
    Field field, const QString& serial, const QString& current) const {
    const QString answer =
        context_.prompt.input(QStringLiteral("请输入"),
                              field == Field::Name ? QStringLiteral("请输入新顾客姓名          ")
                                                   : QStringLiteral("请输入新联系电话          "),
                              current.trimmed());
    // An empty answer changes nothing, and says nothing.
    if (answer.isEmpty()) return Outcome::cancelled();
    return Plan{field, serial.trimmed(), answer};
}

void CustomerCorrection::apply(Tx& tx, const Plan& plan) {
    // Matches on 流水号, so every 收衣明细 row with that serial gets the new value, not only the row the
    // list shows.
    tx.update(QStringLiteral("收衣明细"),
              {{plan.field == Field::Name ? QStringLiteral("顾客姓名") : QStringLiteral("联系电话"),
                plan.answer}},
              QStringLiteral("\"流水号\" = ?"), {plan.serial});
}

void CustomerCorrection::finish(const Plan& plan) const {
    context_.prompt.message(QStringLiteral("提示"),
                            plan.field == Field::Name ? QStringLiteral("顾客姓名修改成功！")
                                                      : QStringLiteral("联系电话修改成功！"),
                            Prompt::Icon::Information);
}
