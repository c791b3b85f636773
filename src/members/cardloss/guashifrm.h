#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
struct Context;

// Card loss and replacement: the old card and its password confirmed by 继续, then
// the new number saved; an MDI child.
class Tguashi : public QWidget {
    Q_OBJECT
  public:
    explicit Tguashi(Context& context, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;      // 会员卡号
    QLineEdit* Edit2 = nullptr;      // 会员密码
    QLineEdit* Edit3 = nullptr;      // 新卡号
    QLineEdit* Edit4 = nullptr;      // 会员姓名
    QLineEdit* Edit6 = nullptr;      // 身份证号
    QLineEdit* Edit7 = nullptr;      // 现有金额
    QLineEdit* Edit8 = nullptr;      // 联系电话
    QLineEdit* Edit9 = nullptr;      // 起用日期
    QPushButton* BitBtn1 = nullptr;  // 保存
    QPushButton* BitBtn2 = nullptr;  // 退出
    QPushButton* BitBtn3 = nullptr;  // 继续

    void confirm();
    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    // Confirmed: the card and password stay as checked until the save or the next show.
    void setConfirmed(bool confirmed);
    void focusField(const QString& name);

    Context& context_;
    QString confirmedCard_;
    bool placed_ = false;
};
