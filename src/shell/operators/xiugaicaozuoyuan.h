#pragma once

#include <QDialog>

class OperatorFields;
struct Context;

// The modify-operator dialog, created once and shown modally by the operators list
// for the operator in EditedOperatorCode; it reloads that operator at every show.
class Txiugaicaozuoyuan : public QDialog {
    Q_OBJECT
  public:
    explicit Txiugaicaozuoyuan(Context& context, QWidget* parent = nullptr);

    // Set by the list before it shows the dialog.
    QString EditedOperatorCode;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void save();

    Context& context_;
    OperatorFields* fields_;
};
