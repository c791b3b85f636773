#pragma once

#include <QDialog>

class FooterGrid;
struct Context;

// The salespeople list window: the names, sortable by the title, with add and delete.
class Tyewuyuan : public QDialog {
    Q_OBJECT
  public:
    explicit Tyewuyuan(Context& context, QWidget* parent = nullptr);

    // Reads the list again, keeping the order chosen by the title.
    void reloadList();
    FooterGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void addSalesperson();
    void deleteSalesperson();

    Context& context_;
    FooterGrid* grid_;
};
