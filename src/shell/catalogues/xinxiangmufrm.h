#pragma once

#include <QDialog>
#include <functional>

class ItemEntryFields;
class QPushButton;
struct Context;

// The new-item editor of the price catalogue: stays open after each save, keeping
// the service and the discount choice for the next item.
class Txinxiangmu : public QDialog {
    Q_OBJECT
  public:
    Txinxiangmu(Context& context, std::function<void()> refreshList, QWidget* parent = nullptr);

    ItemEntryFields* fields() const { return fields_; }
    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    std::function<void()> refreshList_;
    ItemEntryFields* fields_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};
