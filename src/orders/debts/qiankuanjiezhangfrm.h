#pragma once

#include <QDialog>
#include <QList>

#include "orders/debts/debtpayment.h"

class DateRangeFields;
class DebtPaymentPanel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class RecordDate;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TickList;
struct Context;

// Debt settlement "欠款统一结账": the items taken and still unpaid, found by receiving
// date and customer, ticked and paid at once through the payment panel.
class Tqiankuanjiezhang : public QDialog {
    Q_OBJECT
  public:
    explicit Tqiankuanjiezhang(Context& context, QWidget* parent = nullptr);

    // 检索欠款信息.
    void search();
    // The unpaid total of the ticked rows into Label3.
    void UpdateDebtTotal();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    // Fills the list, every row ticked or none as 全选1 says (counted by the caller).
    void FillDebtList(const QList<QStringList>& rows);
    QList<DebtPayment::Item> tickedUnpaid() const;
    void ticksChanged();
    void readWidths();
    void writeWidths();

    Context& context_;
    DateRangeFields* dates_ = nullptr;
    QComboBox* field_ = nullptr;
    QLineEdit* value_ = nullptr;
    QCheckBox* allFields_ = nullptr;
    QDateEdit* settleDate_ = nullptr;
    RecordDate* settleDay_ = nullptr;
    QLabel* total_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QTreeWidget* list_ = nullptr;
    TickList* ticks_ = nullptr;
    DebtPaymentPanel* panel_ = nullptr;
};
