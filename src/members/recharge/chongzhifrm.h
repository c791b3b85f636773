#pragma once

#include <QWidget>

class CardFieldLookup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class RecordDate;
class RefreshingComboBox;
struct CardHolder;
struct Context;

// The recharge window: the member found by card or phone, the amount credited and
// the cash taken, the type and discount as they are to stay, and the save.
class Tchongzhi : public QWidget {
    Q_OBJECT
  public:
    explicit Tchongzhi(Context& context, QWidget* parent = nullptr);

    QLineEdit* Edit2 = nullptr;  // 会员卡号
    QDateEdit* DateTimePicker1 = nullptr;
    QLineEdit* Edit3 = nullptr;               // 会员姓名
    QLineEdit* Edit11 = nullptr;              // 联系电话
    QLineEdit* Edit8 = nullptr;               // 卡内金额
    RefreshingComboBox* ComboBox2 = nullptr;  // 会员类型
    RefreshingComboBox* ComboBox3 = nullptr;  // 享受折扣
    QLineEdit* Edit4 = nullptr;               // 本次充值
    QLineEdit* Edit5 = nullptr;               // 实收金额
    QComboBox* ComboBox1 = nullptr;           // 业务员
    QLineEdit* Edit6 = nullptr;               // 备注
    QPushButton* BitBtn4 = nullptr;           // 保存
    QPushButton* SpeedButton1 = nullptr;      // 退出

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    void fill(const CardHolder& member);
    void clearMember();
    void lookUpPhone();

    Context& context_;
    RecordDate* date_ = nullptr;  // DateTimePicker1
    CardFieldLookup* lookup_ = nullptr;
    QString lookedUpType_;
    QString lookedUpDiscount_;
    bool placed_ = false;
};
