#pragma once

#include <QObject>

#include "reports/records/iteminfoeditor.h"

class FormCatalog;
struct Context;

// The business overview's item edit as the program runs it: the long-lived `wanshan`
// dialog shows the row with the shop's pick lists, and the item edit command writes it.
// A QObject so that the window it serves can own it.
class WanshanItemEditor : public QObject, public ItemInfoEditor {
    Q_OBJECT
  public:
    WanshanItemEditor(Context& context, FormCatalog& catalog, QObject* parent = nullptr);

    std::optional<Item> load(qint64 id) override;
    std::optional<ItemInfo> edit(const Item& item) override;
    bool save(qint64 id, const ItemInfo& info) override;

  private:
    Context& context_;
    FormCatalog& catalog_;
};
