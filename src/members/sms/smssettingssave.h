#pragma once

#include "members/sms/smssettings.h"

struct Context;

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
    Context& context_;
};
