#pragma once

#include <QDialog>

class RadioGroup;
class QPushButton;

// The debt prompt of the hand-back, kept for the whole run: collect the unpaid
// amount here first, or hand the items over as debts. Only 确定 confirms.
class Tqiankuantishi : public QDialog {
    Q_OBJECT
  public:
    explicit Tqiankuantishi(QWidget* parent = nullptr);

    bool confirmed() const { return confirmed_; }
    // "收" or "不收".
    QString collectChoice() const { return collectChoice_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    RadioGroup* choice_;
    QPushButton* ok_;
    bool confirmed_ = false;
    QString collectChoice_;
};
