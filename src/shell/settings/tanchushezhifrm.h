#pragma once

#include <QDialog>

class QCheckBox;
struct Context;

// Which pickers pop up by themselves while receiving; the service and item pickers
// always do.
class Ttanchushezhi : public QDialog {
    Q_OBJECT
  public:
    explicit Ttanchushezhi(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void save();

    Context& context_;
    QCheckBox* always_;
    QCheckBox* colour_;
    QCheckBox* brand_;
    QCheckBox* remarks_;
    QCheckBox* accessories_;
    QCheckBox* tag_;
};
