#pragma once

#include <QDialog>

#include "goods/stock/goodsfields.h"

class QDateEdit;
class RecordDate;
class QLineEdit;
class RefreshingComboBox;
struct Context;

// New goods with their first intake. One instance lives for the whole run; it stays
// open after a save, ready for the next goods.
class Txinshangpin : public QDialog {
    Q_OBJECT
  public:
    explicit Txinshangpin(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void checkCode();
    void save();
    void clearFields();
    // The dialog's fields, in the shape the stock dialogs share.
    IntakeFields fields() const;

    Context& context_;
    QLineEdit* code_;
    QDateEdit* date_;
    RecordDate* intakeDate_;
    QLineEdit* name_;
    RefreshingComboBox* unit_;
    QLineEdit* costPrice_;
    QLineEdit* salePrice_;
    QLineEdit* quantity_;
    RefreshingComboBox* remark_;
};
