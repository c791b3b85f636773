#pragma once

#include <QDialog>

#include "reports/collection/settlementbill.h"

class DateRangeFields;
class QDateEdit;
struct Context;

// The settlement bill dialog "打印结账单": a period and its bill on the receipt
// printer. Long-lived; the collection report sets its dates and shows it.
class Tjiezhangdan : public QDialog {
    Q_OBJECT
  public:
    explicit Tjiezhangdan(Context& context, QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1() const;
    QDateEdit* DateTimePicker2() const;
    void setPeriod(const QDate& start, const QDate& end);
    // The figures of the last print.
    const SettlementFigures& figures() const { return figures_; }

    void print();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    DateRangeFields* dates_ = nullptr;  // DateTimePicker1, DateTimePicker2
    SettlementFigures figures_;
};
