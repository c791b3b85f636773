#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
struct Context;

// The add-salesperson dialog; it stays open after a save for the next name.
class Txinyewu : public QDialog {
    Q_OBJECT
  public:
    // `added` runs after every stored name, so the list behind shows it.
    Txinyewu(Context& context, std::function<void()> added, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void save();

    Context& context_;
    std::function<void()> added_;
    QLineEdit* name_;
};
