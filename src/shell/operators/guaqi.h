#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Context;

// The screen lock for a short absence: once "离开" is pressed only the login
// password with "继续使用" closes it; Escape and the window's close box do nothing.
class Tguaqi : public QDialog {
    Q_OBJECT
  public:
    explicit Tguaqi(Context& context, QWidget* parent = nullptr);

    bool locked() const { return locked_; }

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void leave();
    void resume();

    Context& context_;
    QGroupBox* group_;
    QLabel* label_;
    QLineEdit* password_;
    QPushButton* leave_;
    QPushButton* cancel_;
    QPushButton* resume_;
    bool locked_ = false;
};
