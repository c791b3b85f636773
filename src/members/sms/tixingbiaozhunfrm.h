#pragma once

#include <QDialog>

class QLineEdit;

// The low-balance reminder's threshold dialog: the amount at or below which members
// are reminded. Its field takes digits, ".", "-" and backspace only.
class Ttixingbiaozhun : public QDialog {
    Q_OBJECT
  public:
    explicit Ttixingbiaozhun(QWidget* parent = nullptr);

    // The field as the dialog left it: trimmed, "0" when empty.
    QString threshold() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* edit_;
};
