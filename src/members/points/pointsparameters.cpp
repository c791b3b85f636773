/*
 * Reads and rewrites the single row of 会员参数. save trims the texts and turns an empty ratio into
 * "0". prepare refuses a ratio that is not a positive number and a reward that is empty or not a
 * number. apply deletes every row and inserts one. introducerReward reads the stored reward
 * directly for other code.
 */
#include "members/points/pointsparameters.h"

#include <QSqlQuery>

#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

// These are the form field names that a refusal points to, so the dialog can focus the field at
// fault.
const QString PointsParameters::kRatioField = QStringLiteral("Edit1");
const QString PointsParameters::kRewardField = QStringLiteral("Edit2");

namespace {

// A null column shows as an empty field instead of "0".
QString numberText(const QVariant& value) {
    return value.isNull() ? QString() : DecimalText::format(value.toDouble());
}

}  // namespace

PointsParameterValues PointsParameters::load() const {
    PointsParameterValues values;
    QSqlQuery q = context_.db.exec(
        QStringLiteral("SELECT \"积分比例\", \"贡献积分\", \"方式\" FROM \"会员参数\""));
    // With no row, the values stay at their defaults: empty texts and rule 1.
    if (q.next()) {
        values.ratio = numberText(q.value(0));
        values.reward = numberText(q.value(1));
        // Any stored rule other than 2, including 0 or null, is shown as rule 1.
        values.rule = q.value(2).toInt() == 2 ? 2 : 1;
    }
    return values;
}

PointsParameters::Result PointsParameters::save(const PointsParameterValues& typed) {
    PointsParameterValues values = typed;
    values.ratio = values.ratio.trimmed();
    values.reward = values.reward.trimmed();
    // An empty ratio becomes "0", so it is refused as "必须大于0" instead of "必须是数字".
    if (values.ratio.isEmpty()) values.ratio = QStringLiteral("0");
    return {CommandRunner::conclude(context_, *this, values), values};
}

std::variant<PointsParameters::Plan, Outcome> PointsParameters::prepare(
    const PointsParameterValues& values) const {
    const std::optional<double> ratio = DecimalText::parse(values.ratio);
    if (!ratio) return refusal(QStringLiteral("积分比例必须是数字！"), kRatioField);
    if (*ratio <= 0) return refusal(QStringLiteral("积分比例必须大于0！"), kRatioField);
    // An empty reward has its own message, checked before the number parse.
    if (values.reward.isEmpty())
        return refusal(QStringLiteral("介绍会员奖励积分不能为空！"), kRewardField);
    const std::optional<double> reward = DecimalText::parse(values.reward);
    if (!reward) return refusal(QStringLiteral("介绍会员奖励积分必须是数字！"), kRewardField);
    return Plan{*ratio, *reward, values.rule == 2 ? 2 : 1};
}

void PointsParameters::apply(Tx& tx, Plan& plan) const {
    // Deleting every row first leaves exactly one row after the insert, even if duplicates existed
    // before.
    tx.exec(QStringLiteral("DELETE FROM \"会员参数\""));
    tx.insert(QStringLiteral("会员参数"), {{QStringLiteral("积分比例"), plan.ratio},
                                           {QStringLiteral("贡献积分"), plan.reward},
                                           {QStringLiteral("方式"), plan.rule}});
}

void PointsParameters::finish(const Plan&) const {
    context_.prompt.message(QStringLiteral("提示"), QStringLiteral("保存成功！"),
                            Prompt::Icon::Information);
}

double PointsParameters::introducerReward(Connection& db) {
    const QVariant reward = db.scalar(QStringLiteral("SELECT \"贡献积分\" FROM \"会员参数\""));
    return reward.isNull() ? 0 : reward.toDouble();
}
