#pragma once

#include <variant>

#include "members/sms/smssettings.h"
#include "shell/common/outcome.h"

struct Context;
class Tx;

// Saves the SMS settings dialog into the one row of 短信设置. Refuses a blank account,
// password or signature (in that order) without writing anything.
class SmsSettingsSave {
  public:
    explicit SmsSettingsSave(Context& context) : context_(context) {}

    // The fields with the account, password and signature trimmed, as the dialog
    // shows them and run() takes them.
    static SmsSettings trimmed(SmsSettings fields);

    // Checks the trimmed fields, saves them and says "短信功能设置成功！…" once
    // committed; a refusal's focus names the empty field.
    Outcome run(const SmsSettings& fields);

  private:
    friend class CommandRunner;

    std::variant<SmsSettings, Outcome> prepare(const SmsSettings& fields) const;
    void apply(Tx& tx, SmsSettings& plan) const;
    void finish(const SmsSettings& plan) const;

    Context& context_;
};
