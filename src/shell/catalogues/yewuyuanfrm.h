#pragma once

#include <QDialog>

class BoundQueryModel;
class QTableView;
struct Context;

// The salespeople list window: the names, sortable by the title, with add and delete.
class Tyewuyuan : public QDialog {
    Q_OBJECT
  public:
    Tyewuyuan(Context& context, QWidget* parent = nullptr);

    void reloadList();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void addSalesperson();
    void deleteSalesperson();
    void sortByTitle();
    void decorate();

    Context& context_;
    BoundQueryModel* model_;
    QTableView* grid_;
    bool ascending_ = false;
};
