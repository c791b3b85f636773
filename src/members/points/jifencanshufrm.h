#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class RadioGroup;
struct Context;

// The points parameters: spending per point, the introducer's reward, the rounding rule.
class Tjifencanshu : public QDialog {
    Q_OBJECT
  public:
    explicit Tjifencanshu(Context& context, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    QPushButton* BitBtn19 = nullptr;

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
};
