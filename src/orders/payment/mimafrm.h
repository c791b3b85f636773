#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
struct Context;

// The card-password dialog of every card payment, kept for the whole run: the
// password typed, or the administrator's request to change the card rules. Its
// fields are reset on every show, so closing it always reads as not confirmed.
class Tmima : public QDialog {
    Q_OBJECT
  public:
    explicit Tmima(Context& context, QWidget* parent = nullptr);

    // The trimmed password typed; set by "确定".
    QString enteredPassword() const { return enteredPassword_; }
    // "确定" (or Enter) closed the dialog.
    bool confirmed() const { return confirmed_; }
    // The administrator pressed "取消密码验证".
    bool passwordSetupRequested() const { return passwordSetupRequested_; }

    static QString helpText();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirm();
    void requestSetup();

    Context& context_;
    QLineEdit* password_;
    QString enteredPassword_;
    bool confirmed_ = false;
    bool passwordSetupRequested_ = false;
};
