#pragma once

#include <QDialog>

class QLineEdit;
struct Context;

// The pickup interval: how many days after receiving an order is expected to be
// collected.
class Tjiange : public QDialog {
    Q_OBJECT
  public:
    explicit Tjiange(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void save();

    Context& context_;
    QLineEdit* days_;
};
