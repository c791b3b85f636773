#pragma once

#include <variant>

#include "members/sms/smssettings.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// Saves the SMS settings dialog into the one row of 短信设置. Refuses a blank account,
// password or signature (in that order) without writing anything.
class SmsSettingsSave {
  public:
    enum class Result { Saved, FocusAccount, FocusPassword, FocusSignature };

    explicit SmsSettingsSave(Context& context) : context_(context) {}

    // Trims the three texts in `fields` (the dialog shows them so), saves and says
    // "短信功能设置成功！…" once committed.
    Result run(SmsSettings& fields);

  private:
    friend class CommandRunner;

    std::variant<SmsSettings, Refusal> prepare(SmsSettings& fields) const;
    void apply(Tx& tx, SmsSettings& plan) const;
    void finish(const SmsSettings& plan) const;

    Context& context_;
};
