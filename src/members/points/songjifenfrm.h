#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
struct Context;

// The gift of points to every member at once: no ledger row, so it cannot be undone.
class Tsongjifen : public QDialog {
    Q_OBJECT
  public:
    explicit Tsongjifen(Context& context, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
};
