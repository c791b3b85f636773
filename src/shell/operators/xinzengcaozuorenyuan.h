#pragma once

#include <QWidget>

class OperatorFields;
struct Context;

// The add-operator form: an MDI child that stays open after each save for the next
// operator.
class Txinzengcaozuorenyuan : public QWidget {
    Q_OBJECT
  public:
    explicit Txinzengcaozuorenyuan(Context& context, QWidget* parent = nullptr);

  signals:
    // After a new operator was committed.
    void operatorAdded();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void save();

    Context& context_;
    OperatorFields* fields_;
    bool placed_ = false;
};
