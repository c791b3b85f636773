#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
struct Context;

// The SMS settings dialog: the gateway account, the signature and the two automatic
// notices, with the account's remaining message count. One instance lives for the
// whole run; the main menu shows it modally.
class Tduanxin : public QDialog {
    Q_OBJECT
  public:
    explicit Tduanxin(Context& context, QWidget* parent = nullptr);

    // Asks the gateway for the balance of the account as typed and shows it; a
    // failure is shown and leaves the count empty.
    void queryBalance();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Fills the fields from the settings row; false when it could not be read.
    bool load();
    void save();

    Context& context_;
    QLineEdit* account_;
    QLineEdit* password_;
    QLineEdit* signature_;
    QCheckBox* consumption_;
    QCheckBox* recharge_;
    QLineEdit* remaining_;
    // Set at each show until the balance is asked for, once the dialog has been drawn.
    bool balanceDue_ = false;
};
