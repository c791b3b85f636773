#pragma once

#include <QWidget>

class QDateEdit;
struct Context;

// The history deletion window: deletes the journal and item rows dated before the
// picked day.
class Tzhengli : public QWidget {
    Q_OBJECT
  public:
    explicit Tzhengli(Context& context, QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirmDeletion();

    Context& context_;
    bool placed_ = false;
};
