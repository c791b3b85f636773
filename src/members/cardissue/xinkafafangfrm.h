#pragma once

#include <QDialog>
#include <functional>

class IntroducerPicker;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class RecordDate;
class RefreshingComboBox;
struct Context;

// Card issue: a new member with the first deposit, shown modelessly and reset on
// every showing; after a save it stays open for the next card, keeping the date,
// address, type, discount and salesperson.
class Txinkafafang : public QDialog {
    Q_OBJECT
  public:
    // What the form opens but does not own: the member file, the type list, the
    // import, and the introducer picker.
    struct Links {
        std::function<void()> showMemberFile;
        std::function<void()> showTypes;
        std::function<void()> showImport;
        std::function<IntroducerPicker*()> picker;
    };
    Txinkafafang(Context& context, Links links, QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1 = nullptr;
    QLineEdit* Edit6 = nullptr;               // card
    QLineEdit* Edit1 = nullptr;               // name
    QLineEdit* Edit2 = nullptr;               // identity number
    QLineEdit* Edit3 = nullptr;               // phone
    RefreshingComboBox* ComboBox4 = nullptr;  // address
    QComboBox* ComboBox2 = nullptr;           // type
    QLineEdit* Edit11 = nullptr;              // discount
    QLineEdit* Edit4 = nullptr;               // first deposit
    QLineEdit* Edit5 = nullptr;               // cash received
    QComboBox* ComboBox1 = nullptr;           // salesperson
    QLineEdit* Edit7 = nullptr;               // password
    QLineEdit* Edit8 = nullptr;               // confirmation
    QLineEdit* Edit12 = nullptr;              // introducer
    QPushButton* BitBtn1 = nullptr;           // 保存
    QPushButton* BitBtn2 = nullptr;           // 退出
    QPushButton* BitBtn3 = nullptr;           // 显示全部会员
    QPushButton* BitBtn4 = nullptr;           // 设置会员类型
    QPushButton* BitBtn5 = nullptr;           // 批量导入会员信息

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    void fillDiscount();

    Context& context_;
    RecordDate* date_ = nullptr;  // DateTimePicker1
    Links links_;
};
