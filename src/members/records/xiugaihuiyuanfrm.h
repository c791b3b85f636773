#pragma once

#include <QDialog>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class RefreshingComboBox;
struct MemberFields;
struct Context;

// The member edit dialog, one instance for the whole run: the caller writes the
// card number into Label13 and shows it modally; it saves name, identity number,
// phone, address, type, discount and issue date.
class Txiugaihuiyuan : public QDialog {
    Q_OBJECT
  public:
    // `openTypes` shows the member type list modally.
    Txiugaihuiyuan(Context& context, std::function<void()> openTypes, QWidget* parent = nullptr);

    // The card of the member to edit, shown and not editable.
    QLabel* Label13 = nullptr;

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void showFields(const MemberFields& fields);
    void chooseType();

    Context& context_;
    std::function<void()> openTypes_;
    QLineEdit* name_ = nullptr;
    QLineEdit* idNumber_ = nullptr;
    QLineEdit* phone_ = nullptr;
    RefreshingComboBox* address_ = nullptr;
    RefreshingComboBox* type_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QDateEdit* since_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* typesButton_ = nullptr;
};
