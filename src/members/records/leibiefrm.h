#pragma once

#include <QDialog>
#include <QPointer>

class FooterGrid;
class Tkaleibiexiugai;
struct Context;

// The member type list: edit, delete and add types. Created, shown modally and
// freed by each opener.
class Tleibie : public QDialog {
    Q_OBJECT
  public:
    // `editDialog` is the run's long-lived type edit dialog (one of its own when null).
    Tleibie(Context& context, Tkaleibiexiugai* editDialog, QWidget* parent = nullptr);

    FooterGrid* grid() const { return grid_; }
    void reload();
    void edit();
    void remove();
    void add();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    QPointer<Tkaleibiexiugai> editDialog_;
    FooterGrid* grid_ = nullptr;
};
