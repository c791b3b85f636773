#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
struct Context;

// The logged-in operator's own password change, an MDI child open to every operator.
class Txiugaimima : public QWidget {
    Q_OBJECT
  public:
    explicit Txiugaimima(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void save();

    Context& context_;
    QLabel* code_;
    QLineEdit* oldPassword_;
    QLineEdit* newPassword_;
    QLineEdit* confirmation_;
    bool placed_ = false;
};
