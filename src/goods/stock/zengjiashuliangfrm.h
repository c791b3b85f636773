#pragma once

#include <QDialog>

#include "goods/stock/goodsfields.h"

class QDateEdit;
class RecordDate;
class QLineEdit;
class QToolButton;
class RefreshingComboBox;
struct Context;

// Stock intake for listed goods: the code typed (or passed by the stock list) is
// looked up, the goods' current name, unit and prices are offered, and the save books
// the intake. One instance lives for the whole run and stays open after a save.
class Tzengjiashuliang : public QDialog {
    Q_OBJECT
  public:
    explicit Tzengjiashuliang(Context& context, QWidget* parent = nullptr);

    // The stock list's current code, written into the entry field before showing.
    void setEntryCode(const QString& code);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Looks the entry field's code up and fills the goods fields; on a miss clears
    // them and the entry field, which takes the focus. True when found.
    bool lookUpEntry();
    void save();
    void clearIntakeFields();
    // The dialog's fields, in the shape the stock dialogs share.
    IntakeFields fields() const;

    Context& context_;
    QLineEdit* entryCode_;
    QLineEdit* code_;
    QLineEdit* name_;
    RefreshingComboBox* unit_;
    QLineEdit* costPrice_;
    QLineEdit* salePrice_;
    QLineEdit* quantity_;
    QDateEdit* date_;
    RecordDate* intakeDate_;
    RefreshingComboBox* remark_;
    QToolButton* saveButton_;
};
