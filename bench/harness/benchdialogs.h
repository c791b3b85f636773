#pragma once

#include "shell/common/parameterdialogs.h"

// The parameter-block dialogs with no operator: every order is confirmed, a card
// password is entered empty, a shortfall is paid in full and debts are left as debts.
class BenchDialogs final : public ParameterDialogs {
  public:
    std::optional<CardPasswordEntry> cardPassword() override { return CardPasswordEntry{}; }
    std::optional<QString> cashTopUp(const QString& shortfall) override { return shortfall; }
    void cardRules() override {}
    bool confirmReceipt(const ReceiptSummary&) override { return true; }
    void showChange(const QString&) override {}
    std::optional<DebtChoice> debtPrompt() override { return DebtChoice::LeaveAsDebt; }
};
