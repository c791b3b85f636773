#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
struct Context;

// The new member type dialog: stays open after each save for the next type.
class Txinleibie : public QDialog {
    Q_OBJECT
  public:
    explicit Txinleibie(Context& context, QWidget* parent = nullptr);

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void clearForNext();
    void nameLeft();

    Context& context_;
    QLineEdit* name_ = nullptr;
    QComboBox* discount_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};
