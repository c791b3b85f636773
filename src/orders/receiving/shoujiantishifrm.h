#pragma once

#include <QDialog>

#include "shell/common/parameterdialogs.h"

class QLabel;

// The receiving save's confirmation, kept for the whole run: the amount, customer
// type, payment and pickup mode of the order. Only "核对无误，继续" confirms; the
// dialog has no title-bar buttons, and any other close reads as not confirmed.
class Tshoujiantishi : public QDialog {
    Q_OBJECT
  public:
    explicit Tshoujiantishi(QWidget* parent = nullptr);

    void setSummary(const ParameterDialogs::ReceiptSummary& summary);
    bool confirmed() const { return confirmed_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* amount_;
    QLabel* customer_;
    QLabel* payment_;
    QLabel* pickup_;
    QWidget* continue_;
    bool confirmed_ = false;
};
