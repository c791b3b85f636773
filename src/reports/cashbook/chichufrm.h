#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class RefreshingComboBox;
struct Context;

// The cash book entry dialog "日常收支管理": one income or expense at a time.
class Tchichu : public QDialog {
    Q_OBJECT
  public:
    explicit Tchichu(Context& context, QWidget* parent = nullptr);

    // Chooses 收入 (0) or 支出 (1): labels follow, the fields are cleared.
    void setKind(int index);
    void save();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void clearFields();

    Context& context_;
    RadioGroup* kind_ = nullptr;
    QLabel* amountLabel_ = nullptr;
    QLabel* payerLabel_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLineEdit* amount_ = nullptr;
    RefreshingComboBox* payer_ = nullptr;
    RefreshingComboBox* handler_ = nullptr;
    RefreshingComboBox* description_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};
