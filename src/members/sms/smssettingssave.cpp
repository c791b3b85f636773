/*
 * Saves the SMS settings dialog through CommandRunner, which is given this object and the fields
 * and calls its private prepare, apply and finish. prepare returns either the fields as the plan
 * or a Refusal. apply writes the row through the runner's Tx, and finish only shows the success
 * message, ignoring the plan it receives.
 */
#include "members/sms/smssettingssave.h"

#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

namespace {

// The object names of the dialog's account, password and signature edits.
const QString kAccountField = QStringLiteral("Edit7");
const QString kPasswordField = QStringLiteral("Edit6");
const QString kSignatureField = QStringLiteral("Edit8");

}  // namespace

// Takes the fields by value and returns a trimmed copy; the two switches pass through unchanged.
SmsSettings SmsSettingsSave::trimmed(SmsSettings fields) {
    fields.password = fields.password.trimmed();
    fields.account = fields.account.trimmed();
    fields.signature = fields.signature.trimmed();
    return fields;
}

Outcome SmsSettingsSave::run(const SmsSettings& fields) {
    return CommandRunner::conclude(context_, *this, fields);
}

// The checks expect trimmed input: a signature of spaces alone is not empty unless trimmed() ran
// first. The first empty field found decides the refusal, so when both account and password are
// empty only the account is reported.
std::variant<SmsSettings, Outcome> SmsSettingsSave::prepare(const SmsSettings& fields) const {
    if (fields.account.isEmpty())
        return Refusal{kNoticeCaption, QStringLiteral("请输入用户账户！"), Prompt::Icon::Error,
                       kAccountField};
    if (fields.password.isEmpty())
        return Refusal{kNoticeCaption, QStringLiteral("请输入用户密码！"), Prompt::Icon::Error,
                       kPasswordField};
    if (fields.signature.isEmpty())
        return Refusal{kNoticeCaption, QStringLiteral("请输入发送短信的签名！"),
                       Prompt::Icon::Error, kSignatureField};
    return fields;
}

// One row, rewritten without a condition; it moves no money, but a failure must leave
// the old row whole all the same.
void SmsSettingsSave::apply(Tx& tx, SmsSettings& plan) const {
    // The switches are written through SqlValues::yesNo, the form that SmsSettings::read turns
    // back into booleans with SqlValues::toBool.
    tx.update(QStringLiteral("短信设置"),
              {{QStringLiteral("用户帐户"), plan.account},
               {QStringLiteral("用户密码"), plan.password},
               {QStringLiteral("签名"), plan.signature},
               {QStringLiteral("消费发"), SqlValues::yesNo(plan.consumptionNotice)},
               {QStringLiteral("充值发"), SqlValues::yesNo(plan.rechargeNotice)}},
              QString());
}

void SmsSettingsSave::finish(const SmsSettings&) const {
    context_.prompt.message(kNoticeCaption,
                            QStringLiteral("短信功能设置成功！系统自动显示该账户剩余短信条数！"),
                            Prompt::Icon::Information);
}
