#pragma once

#include <QDialog>

class QPlainTextEdit;

// The message text dialog of the member file's SMS commands. The caller sets the
// memo's text, shows it modally and goes on only when Confirmed is true.
class Tduanxinneirong : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Confirmed READ confirmed)
  public:
    explicit Tduanxinneirong(QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return memo_; }
    // True only when "确定" closed the dialog since it was last shown.
    bool confirmed() const { return confirmed_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* memo_;
    bool confirmed_ = false;
};
