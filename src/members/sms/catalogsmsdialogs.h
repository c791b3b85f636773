#pragma once

#include "members/sms/membersmsdialogs.h"

// The member file's SMS dialogs through the long-lived instances the catalogue created
// at start-up.
class CatalogSmsDialogs final : public MemberSmsDialogs {
  public:
    explicit CatalogSmsDialogs(FormCatalog& catalog) : catalog_(catalog) {}

    std::optional<QString> messageBody(const QString& prefill) override;
    QString threshold() override;
    void pickAndSend(const QList<SmsMemberRow>& rows, const QString& message) override;

  private:
    FormCatalog& catalog_;
};
