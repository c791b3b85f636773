#pragma once

#include <QWidget>

class CardFieldLookup;
class QLineEdit;
class QPushButton;
struct Context;

// The administrator's look-up of a member's forgotten card password, shown in clear;
// an MDI child.
class Tzhaohuimima : public QWidget {
    Q_OBJECT
  public:
    explicit Tzhaohuimima(Context& context, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;      // 卡号
    QLineEdit* Edit2 = nullptr;      // 密码, read-only
    QPushButton* BitBtn1 = nullptr;  // 退出
    CardFieldLookup* lookup = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    bool placed_ = false;
};
