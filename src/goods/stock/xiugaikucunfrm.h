#pragma once

#include <QDialog>

#include "goods/stock/goodsedit.h"

class QLineEdit;
class RefreshingComboBox;
struct Context;

// The administrator's edit of one goods row's name, unit and prices (never its
// stock). One instance lives for the whole run; the stock list fills it each time.
class Txiugaikucun : public QDialog {
    Q_OBJECT
  public:
    explicit Txiugaikucun(Context& context, QWidget* parent = nullptr);

    // The current row of the stock list (all empty for an empty list), trimmed.
    void fill(const GoodsEditEntry& entry);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void save();

    Context& context_;
    QLineEdit* code_;
    QLineEdit* name_;
    RefreshingComboBox* unit_;
    QLineEdit* costPrice_;
    QLineEdit* salePrice_;
};
