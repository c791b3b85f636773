#pragma once

#include <QDate>
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

#include "orders/debts/debtpayment.h"

class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
struct Context;

// The payment panel "补收欠款" (GroupBox4) the return desk and debt settlement carry:
// the amount of the host's ticked unpaid rows, cash or member card, and the save.
// The host hands in its ticked unpaid rows and its date picker, calls updateAmount()
// at every change of the ticks, and marks its rows paid when paid() comes, which is
// only after the commit.
class DebtPaymentPanel : public QGroupBox {
    Q_OBJECT
  public:
    using TickedRows = std::function<QList<DebtPayment::Item>()>;
    using PaymentDate = std::function<QDate()>;

    // `caller`: CardPayment::Caller::ReturnDesk or CardPayment::Caller::DebtSettlement.
    DebtPaymentPanel(Context& context, CardPayment::Caller caller, QWidget* parent = nullptr);

    // The host's ticked rows whose 付款情况 reads "未付款" (编号, 总价格), read at the
    // opening, at every updateAmount() and at the save.
    void setTickedRows(TickedRows rows) { rows_ = std::move(rows); }
    // The host's date picker (付件日期, 结账日期): the date the rows are written with.
    void setPaymentDate(PaymentDate date) { date_ = std::move(date); }

    // 补收欠款: shows the panel in card mode with the amount, or refuses an amount not
    // above 0 and stays hidden. Returns true when the panel is open.
    bool open();
    // Label6 follows the ticks.
    void updateAmount();
    // 保存. A refusal or a failure keeps the panel open with its fields.
    void save();
    // 现金支付 (0) or 会员卡支付 (1), as a click on the mode does.
    void setMode(int index);

    QString amountText() const;

  signals:
    // After the commit: the items now paid, and the payer written on them.
    void paid(const QStringList& ids, const QString& payerCard, const QString& payerName);

  private:
    void clearCardFields();
    void showMember(const CardHolder& member);

    Context& context_;
    CardPayment::Caller caller_;
    TickedRows rows_;
    PaymentDate date_;
    QLabel* amount_ = nullptr;
    RadioGroup* mode_ = nullptr;
    QGroupBox* cardGroup_ = nullptr;
    QLineEdit* card_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QPushButton* save_ = nullptr;
};
