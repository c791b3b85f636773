#pragma once

#include <QWidget>

class CardFieldLookup;
class QLabel;
class QLineEdit;
class QPushButton;
struct CardHolder;
struct Context;

// The card password change: the member found by card, the old password and the new
// one typed twice; an MDI child.
class Tkamimaxiugai : public QWidget {
    Q_OBJECT
  public:
    explicit Tkamimaxiugai(Context& context, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // 会员卡号
    QLineEdit* Edit2 = nullptr;  // 旧密码
    QLineEdit* Edit3 = nullptr;  // 新密码
    QLineEdit* Edit4 = nullptr;  // 确认新密码
    QLabel* nameLabel = nullptr;
    QLabel* phoneLabel = nullptr;
    QLabel* typeLabel = nullptr;
    QLabel* addressLabel = nullptr;
    QPushButton* BitBtn1 = nullptr;       // 确定
    QPushButton* SpeedButton1 = nullptr;  // 退出
    CardFieldLookup* lookup = nullptr;

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    void showMember(const CardHolder& member);
    void clearMember();

    Context& context_;
    bool placed_ = false;
};
