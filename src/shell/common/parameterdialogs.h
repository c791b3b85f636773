#pragma once

#include <QString>
#include <optional>

// The parameter-block dialogs (card password, cash top-up, receipt confirmation,
// debt prompt, the pickers) as services reach them: each dialog adds one method here
// that shows it and returns what the operator entered as a value,
// std::optional<Value>, nullopt when cancelled. Services never read a dialog's
// fields; tests answer through a scripted double.
class ParameterDialogs {
  public:
    virtual ~ParameterDialogs() = default;

    // What the card-password dialog gives back when it was not simply closed.
    struct CardPasswordEntry {
        QString password;             // trimmed; empty for a card without a password
        bool setupRequested = false;  // the administrator pressed "取消密码验证"
    };

    // Tmima: the card password; nullopt when closed or "退出".
    virtual std::optional<CardPasswordEntry> cardPassword() = 0;
    // Tbuxianjin with `shortfall` prefilled: the cash given, trimmed, a number of at
    // least the shortfall; nullopt when closed or "退出".
    virtual std::optional<QString> cashTopUp(const QString& shortfall) = 0;
    // Thuiyuancanshu, the password and overdraft settings, modally.
    virtual void cardRules() = 0;

    // The receiving save's dialogs.
    // Tshoujiantishi: the order as the operator checks it before it is saved.
    struct ReceiptSummary {
        QString amount;    // "本次消费：", e.g. "35 元"
        QString customer;  // "顾客类型："
        QString payment;   // "付款情况："
        QString pickup;    // "取件方式："
    };
    // True only for "核对无误，继续"; any other way of closing is not confirmed.
    virtual bool confirmReceipt(const ReceiptSummary& summary) = 0;
    // Tzhaoling: the change calculator for the amount due; nothing comes back.
    virtual void showChange(const QString& amountDue) = 0;

    // The return desk's debt prompt.
    enum class DebtChoice {
        Collect,      // 收: collect the unpaid amount here first
        LeaveAsDebt,  // 不收: hand the items over, settled later as debts
    };
    // Tqiankuantishi: nullopt when closed or "退出".
    virtual std::optional<DebtChoice> debtPrompt() = 0;
};
