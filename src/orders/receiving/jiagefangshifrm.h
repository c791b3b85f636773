#pragma once

#include <QDialog>

class RadioGroup;
struct Context;

// How line totals are rounded on the receiving desk: kept, truncated to whole yuan, or
// rounded to whole yuan.
class Tjiagefangshi : public QDialog {
    Q_OBJECT
  public:
    explicit Tjiagefangshi(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void save();

    Context& context_;
    RadioGroup* method_;
};
