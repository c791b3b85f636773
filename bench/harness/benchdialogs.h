#pragma once

#include "shell/common/parameterdialogs.h"

// The parameter-block dialogs with no operator: every order is confirmed, a card
// password is entered empty and a shortfall is paid in full.
class BenchDialogs final : public ParameterDialogs {
  public:
    std::optional<CardPasswordEntry> cardPassword() override { return CardPasswordEntry{}; }
    std::optional<QString> cashTopUp(const QString& shortfall) override { return shortfall; }
    void cardRules() override {}
    bool confirmReceipt(const ReceiptSummary&) override { return true; }
    void showChange(const QString&) override {}
};
