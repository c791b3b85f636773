#pragma once

#include <QDialog>
#include <functional>

#include "shell/catalogues/itementry.h"

class ItemEntryFields;
class QPushButton;
struct Context;

// The modify editor of the price catalogue, one instance for the whole run: the list
// loads the current row into it before each use, and it keeps the row's old values
// (which exempt the row from its own duplicate checks) until the next use.
class Txiugaileixing : public QDialog {
    Q_OBJECT
  public:
    explicit Txiugaileixing(Context& context, QWidget* parent = nullptr);

    // The row to edit, as stored, and what to refresh after a save.
    void load(const ItemKey& row, const ItemEntry& values, std::function<void()> refreshList);
    // The list that loaded the row is closing: nothing left to refresh.
    void forgetList() { refreshList_ = nullptr; }

    QString OldItemName;
    QString OldService;
    QString OldQuickCode;

    ItemEntryFields* fields() const { return fields_; }
    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    qint64 oldId_ = 0;
    std::function<void()> refreshList_;
    ItemEntryFields* fields_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};
