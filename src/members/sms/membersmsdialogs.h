#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "members/sms/smsmemberrow.h"

class FormCatalog;

// The three dialogs of the member file's SMS commands, as values: the message body,
// the reminder's threshold and the member picker that sends.
class MemberSmsDialogs {
  public:
    virtual ~MemberSmsDialogs() = default;

    // The message text dialog with `prefill` in its memo: the trimmed text when "确定"
    // closed it and the text is not empty.
    virtual std::optional<QString> messageBody(const QString& prefill) = 0;
    // The threshold dialog: its field as it was left, "0" when empty.
    virtual QString threshold() = 0;
    // The member picker over `rows`; it sends `message` to the members ticked there.
    virtual void pickAndSend(const QList<SmsMemberRow>& rows, const QString& message) = 0;

    // The long-lived dialogs duanxinneirong, tixingbiaozhun and duanxinhuiyuan.
    static std::unique_ptr<MemberSmsDialogs> fromCatalog(FormCatalog& catalog);
};
