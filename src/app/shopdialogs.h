#pragma once

#include "shell/common/parameterdialogs.h"

class FormCatalog;

// The parameter-block dialogs on screen: the long-lived dialogs of the catalogue,
// shown modally, their fields read once they close. A dialog that is not registered
// answers as closed.
class ShopDialogs : public ParameterDialogs {
  public:
    explicit ShopDialogs(const FormCatalog& catalog) : catalog_(catalog) {}

    std::optional<CardPasswordEntry> cardPassword() override;
    std::optional<QString> cashTopUp(const QString& shortfall) override;
    void cardRules() override;

    bool confirmReceipt(const ReceiptSummary& summary) override;
    void showChange(const QString& amountDue) override;

    std::optional<DebtChoice> debtPrompt() override;

  private:
    const FormCatalog& catalog_;
};
