#pragma once

#include <QDialog>

class RadioGroup;
struct Context;

// The member-card payment rules: card password and overdraft. One instance lives for
// the whole run; the main menu and the card payments show it modally.
class Thuiyuancanshu : public QDialog {
    Q_OBJECT
  public:
    explicit Thuiyuancanshu(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void save();

    Context& context_;
    RadioGroup* password_;
    RadioGroup* overdraft_;
};
